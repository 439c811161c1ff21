// What the parents' area puts on screen, rendered headless: the bar strip, a player row on the
// panel's gradient, and the dialog's dimming.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "objects/actors/parents/pop_change.hpp"
#include "parents_harness.hpp"

namespace app::test {
namespace {

// Renders the parents' area to picture files in the harness's temporary directory, loads them back
// and compares single pixels with expected colours. The first shot shows the open bar and its
// panel, the second the same screen under a dialog. The panel pixel read from the first shot is
// the reference for the dimming in the second, so the two must be taken in this order.
struct Rgb {
    int r, g, b;
};

// Owns both surfaces and frees them in its destructor, so copying is forbidden: a copy would free
// them twice.
class Shot {
  public:
    explicit Shot(const std::filesystem::path& file) : surface_(IMG_Load(file.c_str())) {
        // If the file cannot be loaded, converted_ stays null and ok() is false. SDL_FreeSurface
        // accepts null, so destruction works in that case too.
        if (surface_) {
            converted_ = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
        }
    }
    ~Shot() {
        SDL_FreeSurface(converted_);
        SDL_FreeSurface(surface_);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    bool ok() const { return converted_ != nullptr; }
    // Needs ok() to be true and a point inside the picture, as neither is checked. Rows are
    // stepped by pitch, which can be larger than 4 bytes times the width; within a row, x = 40
    // starts at byte 160. RGBA32 puts red, green and blue in this byte order on every platform.
    Rgb at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(converted_->pixels) + y * converted_->pitch;
        const Uint8* p = row + 4 * x;
        return {p[0], p[1], p[2]};
    }

  private:
    SDL_Surface* surface_;
    SDL_Surface* converted_ = nullptr;
};

// Each channel may differ by up to 12 either way, so small rendering differences pass.
void expectNear(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 12) << what;
    EXPECT_NEAR(got.g, want.g, 12) << what;
    EXPECT_NEAR(got.b, want.b, 12) << what;
}

TEST(ParentsScreenshot, BarRowAndDialogAreOnScreen) {
    ParentsHarness h;
    h.openBar();
    h.frames(1);
    const auto plain = h.dir.path() / "bar.png";
    ASSERT_TRUE(h.engine->saveScreenshot(plain));
    Shot bar(plain);
    ASSERT_TRUE(bar.ok());
    expectNear(bar.at(1400, 20), {41, 69, 84}, "bar strip");
    expectNear(bar.at(200, 110), {255, 255, 255}, "players tab");
    expectNear(bar.at(40, 200), {20, 84, 92}, "first player's name button");
    const Rgb panel = bar.at(960, 700);
    EXPECT_GT(panel.g, 95) << "the panel's gradient, not the red screen beneath";
    EXPECT_LT(panel.r, 130);

    openPopChange(h.context(), {{"title", "Edit Player"}, {"text", "Ann"}}, {});
    // The dialog must be drawn in a frame before the shot is taken.
    h.frames(1);
    const auto dimmed = h.dir.path() / "dialog.png";
    ASSERT_TRUE(h.engine->saveScreenshot(dimmed));
    Shot dialog(dimmed);
    ASSERT_TRUE(dialog.ok());
    const Rgb dim = dialog.at(960, 900);
    // A panel green of 120 would have to come out between 48 and 72.
    EXPECT_NEAR(dim.g, panel.g / 2, 12) << "the overlay halves what lies beneath";
    expectNear(dialog.at(1400, 300), {255, 255, 255}, "the name field");
}

}  // namespace
}  // namespace app::test
