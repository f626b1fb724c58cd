#include "platform/services/HeadlessRun.h"

#include "platform/media/MediaSystem.h"
#include "platform/render/ParticleEffect.h"
#include "platform/services/Settings.h"

namespace mk {

void HeadlessRun::apply() {
    ParticleEffect::setDrawn(false);
    // Fixed steps as fast as the CPU goes: a real player would hold every frame back to the
    // movie's own pace on the wall clock.
    Settings::setDefault("video", "sandbox");
    MediaSystem::current().sandbox().lengthOfFile = true;
}

} // namespace mk
