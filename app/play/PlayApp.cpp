#include "PlayApp.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "AudioOut.h"
#include "ContentHook.h"
#include "DemoScene.h"
#include "PageShot.h"
#include "PlayRecording.h"
#include "SceneRenderer.h"
#include "ScreenshotWriter.h"
#include "TextRenderer.h"
#include "TextureCache.h"
#include "UiRenderer.h"
#include "Window.h"
#include "ads/engagement/PlayServicesHandler.h"
#include "content/bots/CampaignBot.h"
#include "content/rigs/StartZoom.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/BleedBehavior.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadGate.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/MpvVideoPlayer.h"
#include "platform/render/Camera.h"
#include "platform/services/Settings.h"
#include "platform/services/Toasts.h"
#include "platform/storage/UserDataFolder.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/UIManager.h"
#include "ui/pages/UpgradePage.h"

namespace mk {
namespace {

// Fails before the first frame rather than after the last one.
bool canWrite(const std::filesystem::path& file) {
    std::error_code ec;
    // An error here needs no check of its own, because opening the file below then fails too.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec); // as the writer will
    const bool existed = std::filesystem::exists(file, ec);
    // Append mode tests for write access without emptying a screenshot that is already there.
    std::FILE* f = std::fopen(file.c_str(), "ab");
    if (!f) return false;
    std::fclose(f);
    // Removes the empty file the test made, so a run that stops early leaves none behind.
    if (!existed) std::filesystem::remove(file, ec);
    return true;
}

bool haveDisplay() {
    // A variable that is set counts, even to an empty value; no connection is tried.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// True when the game's own scenes were registered.
bool registerScenes(Program& program, PlayOptions::Scenes wanted) {
    // Auto falls back to the demo silently, while an explicit request for content that is not
    // built in also logs a warning.
    const bool content = wanted == PlayOptions::Scenes::Content ||
                         (wanted == PlayOptions::Scenes::Auto && ContentHook::available());
    if (content && ContentHook::available()) {
        ContentHook::install(program);
        return true;
    }
    if (content) Log::warn("The game's scenes are not built into this program; showing the demo");
    program.scenes().registerScene("Demo", 0, DemoScene::build);
    return false;
}

// The screen blood of every camera that draws and carries it, over the 3D picture and under
// the interface.
void drawBlood(UiRenderer& ui, TextureCache& textures, int width, int height) {
    for (const BleedBehavior* b : BleedBehavior::all()) {
        const Camera* cam = b->gameObject()->getComponent<Camera>();
        // A disabled camera hides its blood, but an object with no camera component still has its
        // blood drawn.
        if (cam && !cam->isActiveAndEnabled()) continue;
        const BleedBehavior::BlendMaterial& m = b->material();
        if (m._BlendTex) ui.drawFullScreen(textures.get(m._BlendTex), m._BlendAmount, width, height);
    }
}

} // namespace

int PlayApp::run() {
    // an observed run is a proving one: fixed steps, no sound, nothing shown
    const bool shooting = options_.screenshot.has_value() || observer_ != nullptr;
    if (options_.screenshot && !canWrite(*options_.screenshot)) {
        std::fprintf(stderr, "marksman-play: cannot write the screenshot to %s\n",
                     options_.screenshot->c_str());
        return 2;
    }
    const int lastFrame = options_.frames.value_or(options_.screenshot ? 30 : 0);
    // a screenshot wants no screen: draw into an off-screen surface through EGL
    if (shooting && !haveDisplay() && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "marksman-play: SDL failed to start: %s\n", SDL_GetError());
        return 1;
    }
    PlayRecording recording;
    std::string error;
    if (!recording.open(options_, error)) {
        std::fprintf(stderr, "marksman-play: %s\n", error.c_str());
        SDL_Quit();
        return 2;
    }
    const std::filesystem::path data =
        recording.dataFolder(options_.dataDir.empty() ? UserDataFolder::path() : options_.dataDir);
    if (data.empty()) {
        std::fprintf(stderr, "marksman-play: could not make a save folder for the replay\n");
        SDL_Quit();
        return 1;
    }
    int code = 0;
    {
        Program program({data, 1});
        options_.applySettings();
        Settings::setDefault("browser", "system"); // a player at a desktop expects links to open
        // and expects reminders that reach them while the game is closed
        Settings::setDefault("notifications", "system");
        // Videos are heard where the game is: not when its own sound goes to the dummy driver.
        const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
        MediaSystem::current().setAudioOutput(!audioDriver || std::string(audioDriver) != "dummy");
        // Libraries opened on demand wait for the first frame: the loader takes one library at
        // a time, and each GL entry point the first frame resolves would wait for theirs.
        LoadGate::Shut loadsWait;
        Window window("Marksman", recording.width(options_.width), recording.height(options_.height),
                      shooting);
        // Every launch opens with the splash movie: its library loads as soon as the first frame
        // is shown, the movie a frame or a few later.
        MpvVideoPlayer::preload();
        if (!window.ok()) {
            std::fprintf(stderr, "marksman-play: no window (%s)\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        TextureCache textures;
        TextRenderer body(FontMetrics::filesOf(TextFace::Body));
        TextRenderer display(FontMetrics::filesOf(TextFace::Display));
        SceneRenderer scene(textures);
        UiRenderer ui(textures, body, display);
        if (const int most = window.maxViewport();
            most > 0 && (options_.width > most || options_.height > most)) {
            std::fprintf(stderr, "marksman-play: --size %dx%d is past this GL's largest viewport (%dx%d)\n",
                         options_.width, options_.height, most, most);
            SDL_Quit();
            return 2;
        }
        std::optional<AudioOut> audio;
        if (!shooting) audio.emplace();

        const bool content = registerScenes(program, options_.scenes);
        Screen::setSize(recording.width(window.width()), recording.height(window.height()));
        if (recording.replaying()) window.followRecording();
        // A level outcome page or the level's upgrade request leads the menu to these pages.
        UIManager::isFromIngame = options_.page == "levels";
        UIcontrol::Showupgrade = options_.page.starts_with("upgrade");
        bool pressNext = options_.page == "upgrade-next";
        std::string toast = options_.toast;
        bool showAchievements = options_.page == "achievements";
        std::optional<content::StartZoom> startZoom;
        if (options_.zoom) startZoom.emplace();
        PageShot pageShot(options_.page);
        recording.start(program, options_);
        program.boot();

        // the launch goes through the first scene and the menu; the bot takes the player's road from there
        std::optional<content::CampaignBot> bot;
        if (content && (options_.level > 0 || options_.autoplay)) {
            content::CampaignBot::Plan plan;
            if (options_.level > 0) plan.levels = {options_.level};
            plan.autoplay = options_.autoplay;
            plan.takeVideos = !Settings::getString("ads").empty();
            plan.secondsPerLevel = std::numeric_limits<float>::infinity(); // a player takes their time
            bot.emplace(plan);
        }

        // Made after the first frame, which needed none of them, before anything else loads;
        // a run that ends sooner still says when they cannot be made.
        const auto shadersBuilt = [&] {
            if (scene.build() && ui.build()) return true;
            std::fprintf(stderr, "marksman-play: the shaders did not build on this GL\n");
            code = 1;
            return false;
        };
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        std::size_t printed = 0;
        for (int frame = 1;; ++frame) {
            window.pumpEvents();
            if (program.quitRequested() || window.closeAsked() || !recording.beforeFrame()) break;
            if (recording.replaying()) window.resize(Screen::width(), Screen::height());
            float dt = 1.0f / 60.0f;
            if (recording.replaying()) { // at the speed it was played
                dt = recording.step(dt);
                last += std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(dt));
                std::this_thread::sleep_until(last);
            } else if (!shooting) {
                const auto now = clock::now();
                dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
                last = now;
            } else if (MediaSystem::current().playerCount() > 0) {
                // A video runs on the wall clock: frames of a screenshot run keep pace with it,
                // so frame N shows what a player sees N/60 s in.
                std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
                last = clock::now();
            } else {
                last = clock::now();
            }
            if (bot) bot->tick(dt);
            recording.afterBots();
            pageShot.tick();
            if (UpgradePage* upgrade = UpgradePage::instance.get(); pressNext && upgrade) {
                upgrade->Next();
                pressNext = false;
            }
            // as the menu's Achievements button pressed twice: the first signs in, the second shows them
            if (PlayServicesHandler* services = PlayServicesHandler::instance.get();
                showAchievements && services && UIManager::Obj && UIManager::Obj->_menupage &&
                UIManager::Obj->_menupage->gameObject()->activeInHierarchy()) {
                services->SignIn();
                services->ShowAchievements();
                showAchievements = false;
            }
            if (startZoom && startZoom->tick()) startZoom.reset();
            if (!toast.empty() && program.scenes().activeName() == "UI") {
                Toasts::current().show(std::exchange(toast, {}));
            }
            program.frame(dt);
            if (!recording.afterFrame(program, dt)) break;
            bool equal = true;
            for (; bot && equal && printed < bot->reports().size(); ++printed) {
                const std::string line = bot->reports()[printed].line();
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
                equal = recording.level(line);
            }
            if (!equal) break;
            if (audio) audio->update();
            const auto draw = [&] {
                scene.drawCameras(window.width(), window.height());
                drawBlood(ui, textures, window.width(), window.height());
                ui.draw(window.width(), window.height());
            };
            draw();
            if (observer_ && !observer_({frame, window.width(), window.height(), scene, draw})) break;
            if ((lastFrame > 0 && frame >= lastFrame) || pageShot.finished()) {
                if (shadersBuilt() && options_.screenshot)
                    code = ScreenshotWriter::write(*options_.screenshot, window.width(), window.height()) ? 0
                                                                                                          : 1;
                break;
            }
            window.swap();
            if (frame == 1) {
                // what the launch benchmark waits for
                Log::info("Window: first frame shown");
                if (!shadersBuilt()) break;
                loadsWait.open();
            }
        }
        if (const int replayed = recording.finish(program); code == 0) code = replayed;
    }
    SDL_Quit();
    return code;
}

} // namespace mk
