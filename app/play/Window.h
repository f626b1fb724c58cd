#pragma once
#include <string>

struct SDL_Window;

namespace mk {

/// The game's SDL window with its OpenGL 3.3 core context; feeds its events to the input.
class Window {
public:
    /// Opens a resizable window of `width` × `height` pixels; check ok() after.
    Window(const std::string& title, int width, int height, bool hidden);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// A window and a GL context exist.
    bool ok() const { return context_ != nullptr; }
    /// Drawable size in pixels (may differ from the window size on high-density screens).
    int width() const { return width_; }
    int height() const { return height_; }
    /// Handles pending events: input goes to the running program, size changes to Screen,
    /// focus, minimising and the window's close to its AppLifecycle; F11 switches between the
    /// window and the full screen.
    void pumpEvents();
    void swap();
    /// A replay plays in the window: the player's mouse, keys, focus and size go unheard by the
    /// game (the recording's stand in their place); only the window's close is kept, as closeAsked().
    void followRecording() { following_ = true; }
    bool closeAsked() const { return closeAsked_; }
    /// Takes the size the recording gives the screen, in pixels.
    void resize(int width, int height);
    /// The largest viewport side this GL draws (0 before a context exists).
    int maxViewport() const;

private:
    void updateSize();
    void onMouseMove(int x, int y);
    void onWindowEvent(int event);
    void toggleFullScreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    float pointScale_ = 1;
    bool offscreen_ = false;
    bool following_ = false;
    bool closeAsked_ = false;
};

} // namespace mk
