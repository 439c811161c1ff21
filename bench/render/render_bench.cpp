// Software rendering of a full 1920 × 1080 frame of 2,000 display objects: images, rectangles
// and texts, a quarter of them rotated. The argument scales the objects (percent): at 100 they
// cover the screen about seven times over, at 25 about half of it.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/display/display.hpp"
#include "platform/render/software_renderer.hpp"

namespace {

using namespace platform;

// Times the software drawing of one crowded stage that stays the same from pass to pass. A
// generated picture is written to a folder of this process, the picture store is opened on that
// folder, and the stage is filled from a generator with a fixed seed. One untimed render comes
// before the loop, and the folder is removed once the loop is over.
std::filesystem::path makeAssets() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tamberlo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 128; ++y) {
        // The pitch is the length of a row in bytes and may be more than 128 * 4, so rows are
        // found through it.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 128; ++x) {
            // A disc of radius 60 about (64, 64): (64, 10) gives 2916, under 3600, and is opaque,
            // while the corner (0, 0) gives 8192 and is transparent.
            const bool inside = (x - 64) * (x - 64) + (y - 64) * (y - 64) < 60 * 60;
            // x and y stop at 127, so the doubled value is at most 254 and fits a byte.
            row[x * 4 + 0] = static_cast<Uint8>(x * 2);
            row[x * 4 + 1] = static_cast<Uint8>(y * 2);
            row[x * 4 + 2] = 180;
            row[x * 4 + 3] = inside ? 255 : 0;
        }
    }
    IMG_SavePNG(s, (dir / "ball.png").c_str());
    SDL_FreeSurface(s);
    return dir;
}

void BM_SoftwareRender2000Objects(benchmark::State& state) {
    const auto dir = makeAssets();
    auto pictures = std::make_shared<PictureStore>(dir);
    auto fonts = std::make_shared<FontStore>(dir);
    fonts->setFallback("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Display display(pictures, fonts);
    Stage stage;
    // Both arguments draw the same numbers in the same order, so their scenes differ in object
    // size alone. An added or moved draw changes every object after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, 1920), py(0, 1080), unit(0, 1);
    // An argument of 25 gives 0.25: rectangle sides of 20 to 100 become 5 to 25, and the text size
    // of 36 becomes 9.
    const float size = static_cast<float>(state.range(0)) / 100;
    for (int i = 0; i < 2000; ++i) {
        DisplayObjectPtr o;
        // The remainder deals the kinds out in turn: 667 images, 667 rectangles and 666 texts.
        switch (i % 3) {
            case 0: {
                auto image = display.newImage(stage.root().get(), "ball.png", px(rng), py(rng));
                image->xScale = image->yScale = (0.4f + unit(rng)) * size;
                image->setFillColor(1, unit(rng), unit(rng));
                o = image;
                break;
            }
            case 1: {
                auto r =
                    display.newRect(stage.root().get(), px(rng), py(rng),
                                    (20 + 80 * unit(rng)) * size, (20 + 80 * unit(rng)) * size);
                r->setFillColor(unit(rng), unit(rng), unit(rng));
                o = r;
                break;
            }
            default:
                // The remainder leaves 40 different strings, so the same words come back many
                // times in a frame.
                o = display.newText(stage.root().get(), "word " + std::to_string(i % 40), px(rng),
                                    py(rng), "Any", 36 * size);
                break;
        }
        // Steps of 4 against kinds in steps of 3 spread the rotation over all kinds: object 0 is
        // an image, 4 a rectangle, 8 a text.
        if (i % 4 == 0) {
            o->rotation = 360 * unit(rng);
        }
        o->alpha = 0.6f + 0.4f * unit(rng);
    }
    SoftwareRenderer out(1920, 1080, pictures);
    out.render(stage);  // warm the texture caches
    for (auto _ : state) {
        out.render(stage);
        // Reading one pixel back uses the frame's result inside the timed loop.
        benchmark::DoNotOptimize(out.pixel(960, 540));
    }
    state.counters["objects"] = 2000;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SoftwareRender2000Objects)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
