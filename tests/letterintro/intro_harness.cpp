#include "intro_harness.hpp"

#include "../support/engine_steps.hpp"
#include "scenes/loader.hpp"

namespace app::test {
namespace {

// Stands for the level map and the games: shows nothing, runs unpaused.
class StandIn : public Scene {
  public:
    explicit StandIn(SceneContext& context) : Scene(context) {}
    void load() override {
        registerRuntime();
        unpause();
    }
};

}  // namespace

IntroHarness::IntroHarness(bool realVoice) : realVoice_(realVoice) {
    platform::EngineConfig config{.headless = true,
                                  .windowWidth = 1920,
                                  .windowHeight = 1080,
                                  .assets = TAMBERLO_DEFAULT_ASSET_DIR,
                                  .documents = tempDir_.path()};
    engine = std::make_unique<platform::Engine>(config);
    StartOptions options;
    options.firstScene = "scenes.menu";
    options.seed = 7;
    options.registerScenes = [this](SceneRegistry& registry) {
        for (const char* name : {"scenes.menu", "scenes.game1", "scenes.game3"}) {
            registry.add<StandIn>(name);
        }
        registry.add("scenes.letterintro", [this](SceneContext& context) -> std::shared_ptr<Scene> {
            LetterIntroScene::Speaker speaker;
            if (!realVoice_) {
                // Lengths are looked up when a word is spoken, so a test may set them after
                // construction but before that word is due.
                speaker = [this](const std::string& word) {
                    said.push_back({word, elapsed()});
                    const auto found = lengths.find(word);
                    return found == lengths.end() ? defaultLength : found->second;
                };
            }
            return std::make_shared<LetterIntroScene>(context, std::move(speaker));
        });
    };
    app = std::make_unique<App>(*engine, options);
}

// The app was built on *engine, so it has to go first.
IntroHarness::~IntroHarness() {
    app.reset();
    engine.reset();
}

// The selection has to be in the globals before the scene changes, and the record and time origin
// are reset first so that they cover loading too.
LetterIntroScene& IntroHarness::open(std::vector<std::string> letters, int game, bool introOnly) {
    Globals& g = app->globals();
    g.g_currentletters = std::move(letters);
    g.g_currentgame = game;
    g.g_introonly = introOnly;
    said.clear();
    openedAt_ = engine->clock().now();
    app->director().changeScene("scenes.letterintro");
    return *intro();
}

double IntroHarness::elapsed() const {
    return engine->clock().now() - openedAt_;
}

// Stops at the first frame at or past ms and does nothing if that time has gone by. The small
// tolerance keeps rounding from adding a frame when ms is a whole number of frames, such as 100 ms
// for six.
void IntroHarness::until(double ms) {
    while (elapsed() < ms - 1e-6) {
        engine->frame(false);
    }
}

void IntroHarness::tap(float x, float y) {
    test_support::tap(*engine, x, y);
}

LetterIntroScene* IntroHarness::intro() const {
    SceneContext* context = app->director().module();
    return context ? dynamic_cast<LetterIntroScene*>(context->scene()) : nullptr;
}

int IntroHarness::indexOf(const std::string& word, int from) const {
    for (int i = from; i < static_cast<int>(said.size()); ++i) {
        if (said[static_cast<std::size_t>(i)].word == word) {
            return i;
        }
    }
    return -1;
}

}  // namespace app::test
