#pragma once
// The game's window and its OpenGL ES 3.0 context, and the events that come through it.
//
// A hidden window serves the driver and tests: it draws into a context with no display (the offscreen video
// driver unless SDL_VIDEODRIVER names another), and only when asked. A shown window that finds no display, or a
// system without OpenGL ES 3.0, fails to open with one line that says which.

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/scene/event.h"

namespace eng {

class Input;

struct WindowOptions {
    std::string title = "Zorv City";
    int width = 1280;  ///< Pixels.
    int height = 720;
    bool shown = true;  ///< False: a context without a display, drawn into only on request.
    bool vsync = true;
};

class Window {
public:
    /// Nullptr, with the reason in `error`, when there is no display or no OpenGL ES 3.0.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Feeds keys, mouse and fingers to `input`; a lost focus releases everything held.
    void PollEvents(Input& input);
    /// Shows what was drawn since the last call (waits for the display's refresh with vsync).
    void Present();

    /// The drawable size in pixels; at least 1 x 1 unless minimised (then 0 x 0).
    glm::ivec2 size() const { return size_; }
    bool shown() const { return shown_; }
    bool focused() const { return focused_; }
    /// The user closed the window (or the game asked to quit).
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    /// Asks the window for a new size in pixels (the driver's --size, tests).
    void Resize(int width, int height);
    /// While captured the pointer is hidden and held in the window, and mouse motion still arrives (for looking).
    void SetMouseCaptured(bool captured);
    bool mouseCaptured() const { return mouseCaptured_; }

    Event<bool> OnFocusChanged;  ///< True when gained.
    Event<> OnResized;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void UpdateSize();
    void HandleWindowEvent(const void* event, Input& input);

    std::unique_ptr<Impl> impl_;
    glm::ivec2 size_{0};
    bool shown_ = true;
    bool focused_ = true;
    bool quit_ = false;
    bool mouseCaptured_ = false;
};

}  // namespace eng
