// The window without a display: events pushed into SDL's queue reach the input as a player's would.

#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace eng {
namespace {

// Gives each test a hidden 200 by 100 window and an input of its own. Tests push made-up SDL
// events, call Feed to pass them on, and then read the input.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = Window::Open({.width = 200, .height = 100, .shown = false}, error);
        ASSERT_TRUE(window) << error;
        // Opening a window can queue events of its own. Pumping gathers them first, so that the
        // flush can drop them and tests meet only what they push.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Needs Open to have left the window's GL context current on this thread.
        windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    }
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.keysym.scancode = code;
        Push(e);
    }
    // SDL gives finger places as fractions of the window, 0 to 1, with y counted from the top.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = event;
        Push(e);
    }
    // Events must be in the input before BeginFrame, so that the new frame shows them.
    void Feed() {
        window->PollEvents(input);
        input.BeginFrame();
    }
    const Touch* TouchWith(int id) {
        for (const Touch& t : input.touches())
            if (t.id == id) return &t;
        return nullptr;
    }

    // Qualified because the helper method Window hides the class name here; before "::", as in
    // Window::Open, functions are passed over.
    std::unique_ptr<eng::Window> window;
    Uint32 windowId = 0;
    Input input;
};

TEST_F(WindowTest, KeysAndMouseButtonsArriveByPlace) {
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_LSHIFT, true);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    Push(click);
    Feed();
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKey(Key::LeftShift));
    EXPECT_TRUE(input.GetKey(Key::Mouse1));
    Key(SDL_SCANCODE_W, false);
    Feed();
    EXPECT_TRUE(input.GetKeyUp(Key::W));
}

TEST_F(WindowTest, FingersAreInPixelsFromTheBottomLeftAndTheirMouseEchoIsIgnored) {
    // In a 200 by 100 window this is x = 0.25 * 200 = 50 and, from the bottom, y = (1 - 0.25) *
    // 100 = 75.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f);
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    Push(echo);
    Feed();
    ASSERT_EQ(input.touches().size(), 2u);
    const Touch* first = TouchWith(0);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->position.x, 50);
    EXPECT_FLOAT_EQ(first->position.y, 75);
    EXPECT_FALSE(input.GetKey(Key::Mouse0)) << "a touch is not also a click";

    // Lifted fingers give their small ids back.
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    Feed();
    Feed();
    // Finger 42 is still down, so the id given back by 9001 is the free one, and 0.1 * 200 puts
    // the new touch at x = 20.
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
    Feed();
    ASSERT_TRUE(TouchWith(0));
    EXPECT_FLOAT_EQ(TouchWith(0)->position.x, 20);
}

TEST_F(WindowTest, LosingFocusReleasesKeysAndFingers) {
    bool focused = true;
    window->OnFocusChanged.Add([&](bool gained) { focused = gained; });
    Key(SDL_SCANCODE_D, true);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Feed();
    ASSERT_TRUE(input.GetKey(Key::D));
    // No key-up or finger-up is pushed, so the releases below come from the loss of focus alone.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Feed();
    EXPECT_FALSE(focused);
    EXPECT_FALSE(input.GetKey(Key::D));
    ASSERT_FALSE(input.touches().empty());
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Canceled);
}

TEST_F(WindowTest, ClosingAsksToQuitAndTinySizesStayDrawable) {
    EXPECT_FALSE(window->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Feed();
    EXPECT_TRUE(window->quitRequested());
    window->Resize(1, 1);
    EXPECT_EQ(window->size(), glm::ivec2(1, 1));
    window->Resize(0, -5);
    EXPECT_EQ(window->size(), glm::ivec2(1, 1));
}

}  // namespace
}  // namespace eng
