// One frame of skeletal figures: two animation states advanced and applied, world transforms
// and display images updated, for ten figures of thirty bones each.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/skeletal/animation_state.hpp"
#include "platform/skeletal/atlas.hpp"
#include "platform/skeletal/skeleton.hpp"

namespace {

using namespace platform::skeletal;

// Builds an atlas and a skeleton as text, loads them, and times the animation of ten figures that
// share the loaded data. The texts are tied together by names made from the bone's index: slot s4
// hangs on bone b4 and shows the atlas region part4. Each timed pass advances both animation
// states of a figure, applies them to its skeleton and then updates the world transforms. The
// figures are set up before the loop and keep moving on from pass to pass.
constexpr int kBones = 30;
constexpr int kFigures = 10;

std::string atlasText() {
    // The page name is also the key under which the benchmark stores its picture.
    std::string text = "fig.png\nsize: 256, 256\n";
    for (int i = 0; i < kBones; ++i) {
        // Regions lie in cells of 32, eight to a row: part 9 is at (32, 32), and the last, 29, at
        // (160, 96), inside the 256 page. A region of 24 by 16 fits its cell even when turned, as
        // every third one is.
        text += "part" + std::to_string(i) + "\n  rotate: " + (i % 3 == 0 ? "true" : "false") +
                "\n  xy: " + std::to_string((i % 8) * 32) + ", " + std::to_string((i / 8) * 32) +
                "\n  size: 24, 16\n";
    }
    return text;
}

// A tree of bones (each the child of the one half its index), one slot per bone, and two
// animations: "swim" keys every bone, "talk" a few of them.
std::string skeletonJson() {
    std::string bones;
    std::string slots;
    std::string skin;
    std::string swim;
    std::string talk;
    for (int i = 0; i < kBones; ++i) {
        std::string n = "b" + std::to_string(i);
        // The comma goes before each entry but the first, since JSON allows none after the last.
        std::string sep = i ? "," : "";
        // Bone 0 is the root and has no parent. For the others (i - 1) / 2 names a bone already
        // written: b1 and b2 hang on b0, and b29 on b14, which makes a tree five levels deep.
        bones += sep + "{\"name\":\"" + n + "\"" +
                 (i ? ",\"parent\":\"b" + std::to_string((i - 1) / 2) + "\"" : "") +
                 ",\"x\":20,\"y\":5,\"rotation\":" + std::to_string(i * 7 % 40) + "}";
        slots += sep + "{\"name\":\"s" + std::to_string(i) + "\",\"bone\":\"" + n +
                 "\",\"attachment\":\"a\"}";
        skin += sep + "\"s" + std::to_string(i) +
                "\":{\"a\":{\"width\":24,\"height\":16,\"path\":\"part" + std::to_string(i) +
                "\"}}";
        // The first and last keys of each timeline are equal, so the loop closes without a jump.
        // Keys with a time alone leave their values to the loader's defaults.
        swim += sep + "\"" + n +
                "\":{\"rotate\":[{\"time\":0,\"angle\":-10,\"curve\":[0.25,0,0.75,1]},"
                "{\"time\":0.5,\"angle\":10,\"curve\":[0.25,0,0.75,1]},{\"time\":1,\"angle\":-10}],"
                "\"translate\":[{\"time\":0},{\"time\":0.5,\"y\":4},{\"time\":1}],"
                "\"scale\":[{\"time\":0},{\"time\":0.5,\"x\":1.1,\"y\":0.9},{\"time\":1}]}";
        // Picks b0, b10 and b20, which therefore have rotation keys in both animations.
        if (i % 10 == 0) {
            talk += std::string(talk.empty() ? "" : ",") + "\"" + n +
                    "\":{\"rotate\":[{\"time\":0},{\"time\":0.2,\"angle\":15},{\"time\":0.4}]}";
        }
    }
    return "{\"bones\":[" + bones + "],\"slots\":[" + slots + "],\"skins\":{\"default\":{" + skin +
           "}},\"animations\":{\"swim\":{\"bones\":{" + swim + "}},\"talk\":{\"bones\":{" + talk +
           "}}}}";
}

// Each figure has its own pose and its own two clocks, one for each animation, so figures can be
// at different points of the same data.
struct FigureInstance {
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::unique_ptr<AnimationState> state2;
};

void BM_TenFiguresOneFrame(benchmark::State& bench) {
    // The root is not meant to exist: the one picture needed is put into the store by hand below.
    platform::PictureStore pictures("/nonexistent-root");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    pictures.put("fig.png", std::make_shared<const platform::Picture>("fig.png", surface));
    auto atlas = Atlas::loadWithImage(atlasText(), pictures, "fig.png");
    auto data = SkeletonData::load(skeletonJson(), *atlas);
    // A skeleton that loaded with fewer bones would still run, but would time less work than the
    // benchmark claims.
    if (data->bones().size() != kBones) {
        bench.SkipWithError("fixture did not load");
        return;
    }
    auto mixes = std::make_shared<AnimationStateData>(data);
    std::vector<FigureInstance> figures;
    for (int i = 0; i < kFigures; ++i) {
        FigureInstance f{std::make_unique<Skeleton>(data), std::make_unique<AnimationState>(mixes),
                         std::make_unique<AnimationState>(mixes)};
        f.skeleton->flipY = true;
        f.state->setAnimation(0, "swim", true);
        f.state2->setAnimation(0, "talk", true);
        // Figure 9 starts 0.333 s into its swim, so the figures do not all evaluate the same
        // moment. The talk states all start together.
        f.state->update(0.037 * i);  // different phases
        figures.push_back(std::move(f));
    }
    for (auto _ : bench) {
        for (auto& f : figures) {
            f.state->update(1.0 / 60);
            f.state2->update(1.0 / 60);
            // Talk is applied after swim, and both key the rotation of three bones, so the order
            // matters there. World transforms come last because they have to see the bones as both
            // animations left them.
            f.state->apply(*f.skeleton);
            f.state2->apply(*f.skeleton);
            f.skeleton->updateWorldTransform();
        }
        // Reads the position of a display image, the last product of the update, so that the
        // result is used.
        benchmark::DoNotOptimize(figures.front().skeleton->group()->child(0)->x);
    }
}
BENCHMARK(BM_TenFiguresOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
