#include "ContentHook.h"

#include <cassert>

// the game's content may not be in the tree yet; then the window shows its demo alone
#if __has_include("content/scenes/Install.h")
#include "content/scenes/Install.h"
#define MK_PLAY_HAS_CONTENT 1
#else
#define MK_PLAY_HAS_CONTENT 0
#endif

namespace mk {

bool ContentHook::available() {
    return MK_PLAY_HAS_CONTENT != 0;
}

void ContentHook::install([[maybe_unused]] Program& program) {
    assert(available());
#if MK_PLAY_HAS_CONTENT
    content::installAll(program);
#endif
}

} // namespace mk
