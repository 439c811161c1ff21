// A headless stage for the widget tests: touches go through the real dispatcher, frames run on
// the simulated clock, pictures are made in memory and text uses a system font.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.hpp"
#include "platform/display/stage.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/time/frame_clock.hpp"
#include "platform/time/frame_listeners.hpp"
#include "platform/widgets/widgets.hpp"

namespace platform::testing {

inline const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class WidgetTest : public ::testing::Test {
  protected:
    WidgetTest() {
        fonts->setFallback(kFontFile);
        fonts->mapFont(kSystemFont, kFontFile);
        // A sheet of five 10 × 10 frames side by side.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        pictures->put("sheet", std::make_shared<const Picture>("sheet", s));
        std::vector<SheetFrame> frames;
        for (int i = 0; i < 5; ++i) {
            frames.push_back({i * 10, 0, 10, 10});
        }
        sheet = display.newImageSheet("sheet", frames);
    }

    bool touch(TouchPhase phase, float x, float y) {
        return touches.dispatch(phase, x, y, 0, clock.now());
    }
    // A drag from one point to another, the moves given in between, all in one frame.
    void drag(Point from, const std::vector<Point>& moves, Point to) {
        touch(TouchPhase::Began, from.x, from.y);
        for (Point p : moves) {
            touch(TouchPhase::Moved, p.x, p.y);
        }
        touch(TouchPhase::Moved, to.x, to.y);
        touch(TouchPhase::Ended, to.x, to.y);
    }
    void frame() {
        clock.advanceFrame();
        frameListeners.dispatch(clock.now());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    Group* root() { return stage.root().get(); }

    std::shared_ptr<PictureStore> pictures = std::make_shared<PictureStore>("/nonexistent");
    std::shared_ptr<FontStore> fonts = std::make_shared<FontStore>("/nonexistent");
    Display display{pictures, fonts};
    Stage stage;
    TouchDispatcher touches{stage};
    FrameClock clock{FrameClock::Mode::Simulated};
    FrameListeners frameListeners;
    Widgets widgets{display, stage, clock, frameListeners};
    ImageSheetPtr sheet;
};

}  // namespace platform::testing
