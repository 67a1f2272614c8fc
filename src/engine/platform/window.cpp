/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's event queue into calls on Input
 * and the window's own events. Open works in a fixed order (hints, video subsystem, context
 * attributes, window, context, version check), and a failure on the way returns null with the
 * reason in `error`. PollEvents drains the queue and hands window events to HandleWindowEvent,
 * which keeps the size, focus and quit state current. Impl holds the SDL handles, so the header
 * needs none of SDL's types.
 */
#include "engine/platform/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/driver_allocations.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_keys.h"

namespace eng {

namespace {

// The GL driver keeps state in its own globals. Unloaded at exit, it leaves that state behind, which the leak
// checker of the sanitizer build reports as ours; kept loaded for the life of the process, it costs nothing.
void KeepGlDriverLoaded() {
    // The walk over the loaded libraries only collects names; dlopen runs after it, so the
    // loader's list is not worked on from inside its own walk.
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string::npos || name.find("mesa") != std::string::npos ||
                name.find("gallium") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            // Zero continues the walk; another value would end it at this library.
            return 0;
        },
        &names);
    // RTLD_NOLOAD loads nothing new, it only finds a library already in memory, and RTLD_NODELETE
    // then pins it there even after its last dlclose.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

// Owns the SDL side of the window. It may exist only after SDL_InitSubSystem has succeeded,
// because its destructor gives that initialisation back.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::map<SDL_FingerID, int> fingers;  ///< SDL's finger ids as small ids, reused once lifted.
    glm::ivec2 windowSize{1};             ///< In SDL's window units, which events use.

    ~Impl() {
        // The context goes before its window, and both before the video subsystem they came from.
        // Either can be null when Open gave up halfway.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Returns the id a finger already has, or gives it the smallest free one. With 0 and 2 in use,
    // a new finger fails at 0, passes at 1 and gets 1. Ids therefore stay small however large
    // SDL's own are.
    int FingerId(SDL_FingerID finger) {
        if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
        int id = 0;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (auto& [_, used] : fingers)
                taken = taken || used == id;
            if (!taken) break;
        }
        fingers[finger] = id;
        return id;
    }
};

namespace {

// True only for the exact value "offscreen"; a variable that is unset or names another driver
// gives false.
bool DisplayWasAskedFor() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "offscreen") == 0;
}

/// "OpenGL ES 3.2 Mesa ..." -> 3.
int GlesMajorVersion() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return 0;
    int major = 0, minor = 0;
    // Both numbers must parse after the "OpenGL ES " prefix. A desktop version string such as
    // "4.6.0" does not match and gives 0, which Open refuses like any version below 3.
    if (std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
    return major;
}

// SDL reads these attributes when the window and context are created, so this must run before
// SDL_CreateWindow.
void RequestGlesContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    platform::KeepDriverOnOneThread();
    platform::DriverAllocations driverMemory;
    // SDL picks its video driver during initialisation, so the hint must come first. At this
    // priority an SDL_VIDEODRIVER in the environment still wins over it.
    if (!options.shown) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (options.shown && !DisplayWasAskedFor() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "No display: set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without one";
        return nullptr;
    }
    // Touches reach the game as fingers only, never also as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("No display: {}", SDL_GetError());
        return nullptr;
    }
    // From here on each early return destroys impl, which releases whatever has been created so
    // far and the video subsystem with it.
    auto impl = std::make_unique<Impl>();
    const char* driver = SDL_GetCurrentVideoDriver();
    // DISPLAY may be set and still lead nowhere, and SDL can then settle on the offscreen driver
    // by itself. Without this second check a shown window would open where nobody can see it.
    if (options.shown && driver && std::strcmp(driver, "offscreen") == 0 && !DisplayWasAskedFor()) {
        error = "No display: set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without one";
        return nullptr;
    }
    RequestGlesContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    int width = std::max(1, options.width), height = std::max(1, options.height);
    impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl->window) {
        error = fmt::format("No display: the window could not be opened ({})", SDL_GetError());
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    // Called once context creation has brought the driver's libraries in, and before the failure
    // check, so that a failed attempt keeps them loaded too.
    KeepGlDriverLoaded();
    if (!impl->context) {
        error = fmt::format("OpenGL ES 3.0 is not available: {}", SDL_GetError());
        return nullptr;
    }
    // Asking for 3.0 is not proof of getting it, so the version the context reports decides:
    // "OpenGL ES 2.0" gives 2 and is refused.
    if (GlesMajorVersion() < 3) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        error = fmt::format("OpenGL ES 3.0 is not available: the system offers {}", version ? version : "none");
        return nullptr;
    }
    // Adaptive sync first, then plain vsync; a display that offers neither simply runs free.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    std::unique_ptr<Window> result(new Window(std::move(impl)));
    result->shown_ = options.shown;
    // Fills in the size now, so that size() is right before the first event arrives.
    result->UpdateSize();
    log::Info("Window {} x {} on '{}', {}", result->size_.x, result->size_.y, driver ? driver : "?",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return result;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
Window::~Window() = default;

// Reads both sizes, which differ on high-density displays: window units, in which mouse events
// arrive, and drawable pixels, which size() reports.
void Window::UpdateSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    // At least 1 each way, since PollEvents divides by it.
    impl_->windowSize = {std::max(1, w), std::max(1, h)};
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    bool minimised = SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED;
    size_ = minimised ? glm::ivec2(0) : glm::ivec2(std::max(1, w), std::max(1, h));
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(impl_->window, std::max(1, width), std::max(1, height));
    UpdateSize();
    OnResized.Raise();
}

void Window::SetMouseCaptured(bool captured) {
    // Repeated calls with the same value never reach SDL.
    if (captured == mouseCaptured_) return;
    mouseCaptured_ = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void Window::Present() {
    platform::DriverAllocations driverMemory;
    SDL_GL_SwapWindow(impl_->window);
}

// `raw` must point to an SDL_WindowEvent; it is passed untyped so that the header can do without
// SDL.
void Window::HandleWindowEvent(const void* raw, Input& input) {
    const auto& e = *static_cast<const SDL_WindowEvent*>(raw);
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            UpdateSize();
            OnResized.Raise();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Raised only on a real change. focused_ starts true, so a first focus event after
            // opening raises nothing.
            if (!focused_) {
                focused_ = true;
                OnFocusChanged.Raise(true);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key releases made while another window has the focus do not arrive here, so held
            // keys would stay down. Releasing comes before the event, so listeners already find
            // the input let go.
            input.ReleaseAll();
            impl_->fingers.clear();
            if (focused_) {
                focused_ = false;
                OnFocusChanged.Raise(false);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

void Window::PollEvents(Input& input) {
    // Events come in window units with y down; the game wants drawable pixels from the bottom left.
    Vec2 scale = Vec2(glm::max(size_, glm::ivec2(1))) / Vec2(impl_->windowSize);
    // With a 1280 x 720 window and a 2560 x 1440 drawable the scale is 2, so the event point (100,
    // 50) becomes (200, 1340).
    auto toPixels = [&](float x, float y) { return Vec2(x * scale.x, float(size_.y) - y * scale.y); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                input.ReleaseAll();
                impl_->fingers.clear();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(&e.window, input);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The system's auto-repeat is dropped; a held key counts as one press.
                if (!e.key.repeat)
                    input.KeyEvent(platform::KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                // Skips mouse events that SDL makes from touches, which would otherwise count a
                // finger twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.MouseMoved(toPixels(float(e.motion.x), float(e.motion.y)),
                                 Vec2(float(e.motion.xrel) * scale.x, -float(e.motion.yrel) * scale.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                input.KeyEvent(platform::KeyFromMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL:
                input.Scrolled(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions arrive as 0..1 of the window, so they need no unit scale:
                // (0.25, 0.25) in 1280 x 720 is the pixel (320, 540).
                Vec2 at(e.tfinger.x * float(size_.x), (1 - e.tfinger.y) * float(size_.y));
                int id = impl_->FingerId(e.tfinger.fingerId);
                auto phase = e.type == SDL_FINGERDOWN ? Touch::Phase::Began
                             : e.type == SDL_FINGERUP ? Touch::Phase::Ended
                                                      : Touch::Phase::Moved;
                input.TouchEvent(id, phase, at);
                // Erased only after the Ended event has gone out under the finger's id; from then
                // on a new finger can take that id.
                if (e.type == SDL_FINGERUP) impl_->fingers.erase(e.tfinger.fingerId);
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace eng
