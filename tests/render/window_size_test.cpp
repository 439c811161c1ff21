// A window asked for larger than the display is made as large as the display's usable area.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/window_renderer.hpp"

namespace platform {
namespace {

TEST(WindowSize, AWindowLargerThanTheDisplayIsClampedToItsUsableBounds) {
    // The offscreen driver has a display of its own and needs no server.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SdlSession video(SDL_INIT_VIDEO);
    if (!video.ok()) {
        GTEST_SKIP() << "no offscreen video driver: " << video.error();
    }
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    std::string error;
    auto huge = WindowRenderer::create(16384, 16384, error, std::make_shared<PictureStore>("."));
    ASSERT_TRUE(huge) << error;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(huge->window(), &w, &h);
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    huge.reset();

    auto small = WindowRenderer::create(320, 200, error, std::make_shared<PictureStore>("."));
    ASSERT_TRUE(small) << error;
    SDL_GetWindowSize(small->window(), &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    small.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace platform
