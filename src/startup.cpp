/*
 * Builds the app on top of a platform engine, takes it down again, and turns a parsed command line
 * into either a run or a check of the voice files. runApp fills the engine configuration, creates
 * the engine, then an App whose constructor registers a key handler and a frame listener, and from
 * there the engine's loop drives both. Globals, database and services are built before the
 * director, which receives them through services_. Both registrations capture the App, so its
 * destructor has to withdraw them while the engine still exists.
 */
#include "startup.hpp"

#include <chrono>
#include <cstdio>

#include "objects/list_registry.hpp"
#include "platform/core/heap_trim.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/quit_signals.hpp"
#include "platform_helpers.hpp"
#include "scenes/loader.hpp"
#include "scenes/registry.hpp"
#include "scenes/scene.hpp"
#include "word_data.hpp"

namespace app {
namespace {

std::uint64_t clockSeed() {
    using namespace std::chrono;
    // Whole seconds only: two starts within the same second get the same seed.
    return static_cast<std::uint64_t>(
        duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

SceneRegistry makeScenes(const StartOptions& options) {
    SceneRegistry scenes;
    // A caller's function replaces the shipped scenes altogether; nothing is merged. An empty
    // std::function tests false and leads to the shipped ones.
    if (options.registerScenes) {
        options.registerScenes(scenes);
    } else {
        registerShippedScenes(scenes);
    }
    return scenes;
}

ObjectListRegistry shippedLists() {
    ObjectListRegistry lists;
    registerShippedObjectLists(lists);
    return lists;
}

std::string voicePath(const Globals& g, int voice, std::string_view key) {
    // No slash is put between the prefix and the voice number, so the prefix has to bring its own.
    // Voice 2 with key "cat" gives the prefix, then "2/cat", then the extension.
    return g.g_wordsoundpath + std::to_string(voice) + "/" + std::string(key) + g.g_wordextension;
}

}  // namespace

void quitApp(platform::Engine& engine) {
    platform::Engine* e = &engine;  // the engine outlives every alert it shows
    engine.alerts().show(
        "Exit", "Really Quit?", {"Yes", "No"}, [e](const platform::AlertEvent& ev) {
            // Buttons count from 1, so 1 is "Yes". "No" and every other alert event leave the app
            // running.
            if (ev.action == platform::AlertEvent::Action::Clicked && ev.index == 1) {
                e->system().requestExit();
            }
        });
}

App::App(platform::Engine& engine, const StartOptions& options)
    : engine_(engine), database_(globals_), services_{engine, globals_, database_, {}} {
    // Build flags and the random seed.
    globals_.isApple_ = true;
    globals_.firstPlay_ = false;
    // A given seed makes the random sequence repeatable; 0 counts as given, because the optional
    // is tested and not its value.
    globals_.rng.seed(static_cast<Rng::result_type>(options.seed ? *options.seed : clockSeed()));

    // The physics world detects overlaps only; it lives in the engine with zero gravity.
    engine_.physics().start();

    globals_.deriveScreenMetrics(engine_.stage().metrics());

    for (std::string_view path : kMusicPaths) {
        auto file = engine_.files().resourcePath(path);
        // Each path gets an entry even when its file is not found; it then holds a default clip
        // handle.
        globals_.g_music[std::string(path)] =
            file ? engine_.audio().loadStream(file->string()) : platform::ClipHandle{};
    }

    globals_.setContent(loadWordData(engine_.files()));

    backKey_ = engine_.keys().add([this](const platform::KeyEvent& e) { return onKey(e); });

    // The data folder and its database are the user's own: a link named data.db is followed.
    database_.initiateDatabase(engine_.files().documentsDir() / "data.db");
    database_.tableCheck();
    database_.defaultPlayer();
    database_.versionCheck();
    database_.loadPlayer(database_.getLastPlayerId());

    // A result that met another copy's lock is written as soon as the file takes it.
    retryResults_ = engine_.frames().add([this](const platform::FrameEvent&) {
        // Only frames with results pending are counted, so a retry comes on the 60th such frame
        // and not on every one.
        if (database_.hasPendingResults() && ++framesSinceRetry_ >= kRetryFrames) {
            framesSinceRetry_ = 0;
            database_.retryPendingResults();
        }
    });

    // The director has to be in place before the first changeScene, and onKey dereferences it
    // without a test.
    director_ = std::make_unique<Director>(services_, makeScenes(options), shippedLists());
    director_->changeScene(options.firstScene);
}

App::~App() {
    engine_.keys().remove(backKey_);
    engine_.frames().remove(retryResults_);
    // The scene goes before the services it stands on.
    director_.reset();
}

bool App::onKey(const platform::KeyEvent& event) {
    if (event.keyName != "back" || event.phase != "up") {
        return false;
    }
    // The topmost layer goes first: alerts are closed by the engine before this handler is
    // asked, then what the scene holds open over its screen, then the registered overlay.
    if (SceneContext* context = director_->module()) {
        // A retired scene is passed over, and closeTopLayer returning false means it had nothing
        // to close, so the key goes on to the overlay.
        if (Scene* scene = context->scene(); scene && !scene->retired() && scene->closeTopLayer()) {
            return true;
        }
    }
    if (globals_.g_sightlist) {
        if (Bins* bins = director_->currentBins()) {
            removeSubEvents(globals_, *bins);
        }
        // The key is used up while the overlay flag is set, even when there are no current bins to
        // clear.
        return true;
    }
    const std::string& scene = globals_.g_scenename;
    if (scene == "scenes.menu" || scene == "scenes.intro" || scene == "scenes.logo") {
        quitApp(engine_);
    } else {
        director_->changeScene("scenes.menu");
    }
    return true;
}

int runApp(const platform::CommandLine& cl) {
    platform::installQuitSignals();
    platform::shareOneHeapAcrossThreads();
    platform::EngineConfig config;
    config.headless = cl.headless || cl.checkAssets;
    config.windowWidth = cl.windowWidth;
    config.windowHeight = cl.windowHeight;
    // The fixed size applies only without an explicit window size.
    if (config.headless && !cl.windowGiven) {
        config.windowWidth = 1920;
        config.windowHeight = 1080;
    }
    config.assets = cl.assets.empty() ? std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR)
                                      : std::filesystem::path(cl.assets);
    config.documents = cl.dataDir.empty() ? platform::Files::defaultDocumentsDir()
                                          : std::filesystem::path(cl.dataDir);

    // This branch returns before an engine is created. Only missing voice files give exit code 1;
    // problems in the word data are logged and do not change it.
    if (cl.checkAssets) {
        platform::Files files(config.assets, config.documents);
        Globals globals;
        globals.setContent(loadWordData(files));
        auto missing = assetCheck(globals, files, [&](int voice, std::string_view key) {
            return voicePath(globals, voice, key);
        });
        return missing.empty() ? 0 : 1;
    }

    std::string error;
    auto engine = platform::Engine::create(config, error);
    if (!engine) {
        std::fprintf(stderr,
                     "tamberlo: cannot open a window (%s); use --headless to run without one\n",
                     error.c_str());
        return 1;
    }
    StartOptions options;
    if (!cl.scene.empty()) {
        options.firstScene = cl.scene;
    }
    options.seed = cl.seed;
    int code = 0;
    {
        // The inner block destroys the App before the engine goes, as ~App still calls into it.
        App app(*engine, options);
        code = engine->run(cl.frames, cl.screenshot);
    }
    return code;
}

}  // namespace app
