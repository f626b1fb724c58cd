/*
 * Opens an SDL window with a GL context and turns SDL's events into calls on InputDriver,
 * AppLifecycle and Screen. Events enter at pumpEvents, which passes mouse positions through
 * onMouseMove, keys through keyFor and window events through onWindowEvent. updateSize refreshes
 * width_, height_ and pointScale_, and both the mouse conversion and resize rely on them, so it
 * has to run after a change of size. Once following_ is set, pumpEvents holds the live events back
 * and updateSize stops writing to Screen.
 */
#include "Window.h"

#include <SDL.h>
#include <algorithm>
#include <epoxy/gl.h>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputDriver.h"
#include "platform/services/AppLifecycle.h"

namespace mk {
namespace {

// Letters and digits are mapped by their distance from the first one, so Key must keep A to Z and
// Digit0 to Digit9 in unbroken runs: SDLK_c is 2 past SDLK_a and gives Key::A + 2. A key with no
// entry gives None, which pumpEvents drops.
Key keyFor(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    switch (k) {
    case SDLK_ESCAPE:
        return Key::Escape;
    // The Back button of an Android device arrives as this key, so it acts as Escape.
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftCtrl;
    case SDLK_RCTRL:
        return Key::RightCtrl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    default:
        return Key::None;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the game's order is left 0, right 1,
// middle 2. Other buttons give -1, which pumpEvents ignores.
int mouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

// A failure at any step is logged and leaves context_ null, which is what ok() tests.
Window::Window(const std::string& title, int width, int height, bool hidden) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("No video: ") + SDL_GetError());
        return;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::error(std::string("Could not open the window: ") + SDL_GetError());
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::error(std::string("No OpenGL 3.3 core context: ") + SDL_GetError());
        return;
    }
    SDL_GL_SetSwapInterval(1);
    const char* driver = SDL_GetCurrentVideoDriver();
    // The name may be null, and a string_view must not be built from null, hence the test first.
    offscreen_ = driver && std::string_view(driver) == "offscreen";
    updateSize();
}

Window::~Window() {
    // The context goes before the window it was made for; after a failed constructor either may be
    // null.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::updateSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // With no drawable size to go by, the window's own size stands in, and the floor of 1 below
    // keeps zero out of width_ and height_.
    if (pw <= 0 || ph <= 0) {
        pw = w;
        ph = h;
    }
    width_ = pw > 0 ? pw : 1;
    height_ = ph > 0 ? ph : 1;
    // Pixels per window point, taken from the width and used for both axes: 1600 pixels across 800
    // points give 2.
    pointScale_ = w > 0 ? static_cast<float>(width_) / static_cast<float>(w) : 1.0f;
    if (!following_) Screen::setSize(width_, height_);
}

void Window::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    // the recording's pixels as the window's points: where they differ (a dense screen) the
    // picture is drawn at the window's own size
    SDL_SetWindowSize(window_, static_cast<int>(static_cast<float>(width) / pointScale_),
                      static_cast<int>(static_cast<float>(height) / pointScale_));
    // Reads back the size the window really has, which may not be the one asked for: at a scale of
    // 1.5, 1000 pixels become 666 points, the fraction being cut.
    updateSize();
}

void Window::toggleFullScreen() {
    // This flag contains the bit of SDL_WINDOW_FULLSCREEN, so either kind of full screen counts
    // and is switched back to a window.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // the desktop's own mode: no mode switch, and the layout follows the new size event
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::warn(std::string("Could not switch full screen: ") + SDL_GetError());
    updateSize();
}

void Window::onMouseMove(int x, int y) {
    // SDL counts from the top-left in window points; the game wants pixels from the bottom-left
    const float px = static_cast<float>(x) * pointScale_;
    // Both terms are in pixels: with a height of 1440 and a scale of 2, y = 100 gives 1440 - 200 =
    // 1240.
    const float py = static_cast<float>(height_) - static_cast<float>(y) * pointScale_;
    InputDriver::mouseMove({px, py});
}

void Window::onWindowEvent(int event) {
    using E = AppLifecycle::Event;
    switch (event) {
    // SDL sends this for sizes set by the program as well as by the user, unlike
    // SDL_WINDOWEVENT_RESIZED.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        updateSize();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        AppLifecycle::current().post(E::FocusLost);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        AppLifecycle::current().post(E::FocusGained);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        AppLifecycle::current().post(E::Minimised);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        AppLifecycle::current().post(E::Restored);
        break;
    default:
        break;
    }
}

void Window::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The continue keeps replayed input free of live input, F11 included. The size is still
        // tracked, so width() and height() match the real window while Screen keeps what the
        // recording gave it.
        if (following_) {
            if (e.type == SDL_QUIT) closeAsked_ = true;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSize();
            continue;
        }
        switch (e.type) {
        case SDL_QUIT:
            // the game hears it first and quits a frame later, unless a popup holds it
            AppLifecycle::current().post(AppLifecycle::Event::QuitRequested);
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(e.window.event);
            break;
        case SDL_MOUSEMOTION:
            onMouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const int b = mouseIndex(e.button.button); b >= 0) {
                // The click's own position goes first, so the button acts where it was pressed
                // even if no motion event came before it.
                onMouseMove(e.button.x, e.button.y);
                InputDriver::mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The release is swallowed along with the press, and repeats are skipped so that
            // holding the key does not flip the window back and forth.
            if (e.key.keysym.sym == SDLK_F11) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullScreen();
                break;
            }
            if (const Key k = keyFor(e.key.keysym.sym); k != Key::None)
                InputDriver::key(k, e.type == SDL_KEYDOWN);
            break;
        default:
            break;
        }
    }
}

int Window::maxViewport() const {
    if (!context_) return 0;
    GLint dims[2] = {0, 0};
    // GL answers with a width limit and a height limit; the smaller one holds for both sides, so
    // 16384 by 8192 gives 8192.
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    return std::min(dims[0], dims[1]);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
    // Off screen the surface is a pbuffer, whose swap does nothing: without a finish the
    // driver keeps every frame's commands queued and memory grows by the frame.
    if (offscreen_) glFinish();
}

} // namespace mk
