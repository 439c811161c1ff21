// A headless app for the game-frame tests: the real start-up (asset pack, word data, player
// database in a private temporary directory) over test scenes: a level map that shows nothing
// and six scripted games built on GameScene. A scripted game answers one question per frame
// from its script (true adds 1 to the score, false subtracts 1) and ends when the script does.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "logic/pending_instance.hpp"

#include "../support/temp_dir.hpp"
#include "logic/bins.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game_frame.hpp"
#include "scenes/loader.hpp"
#include "startup.hpp"

namespace app::test {

class GameHarness;

// A test actor: one small rectangle in bin "actors" (or the bin given).
class DummyPrototype : public Prototype {
  public:
    explicit DummyPrototype(std::string bin = "actors") : Prototype("dummy"), bin(std::move(bin)) {}
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
    std::string bin;
};

class ScriptedGame : public GameScene {
  public:
    ScriptedGame(SceneContext& context, GameHarness& harness, int number);
    void runGame() override;
    double divisor() const override;

    std::vector<bool> answers;
    std::size_t asked = 0;
    int runGames = 0;
    std::optional<int> stageAtPlay;            // `stage` when the first step ran
    InstancePtr actor;                         // in bin "actors"; gameOver removes it
    InstancePtr keeper;                        // in bin "background"; stays under the panel
    std::shared_ptr<PendingInstance> pending;  // made in the frame the game ends

  protected:
    void startPlay() override;

  private:
    GameHarness& harness_;
    std::shared_ptr<DummyPrototype> dummy_ = std::make_shared<DummyPrototype>();
};

class GameHarness {
  public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Sets the selection (stage, letters) and changes to "scenes.game<N>".
    ScriptedGame& play(int game, int stage, std::vector<std::string> letters);
    // Ends the instructions splash with a tap when it is up.
    void skipSplash();
    // Runs frames until the scripted game is over (at most 10 s of play).
    void playToEnd();

    void frames(int n);
    void advance(double ms);
    void tap(float x, float y);

    ScriptedGame* game() const;
    SceneContext& context() const { return *app->director().module(); }
    Bins& bins() const { return context().bins(); }
    Globals& globals() const { return app->globals(); }
    std::string scene() const { return app->director().scene(); }
    // The stored best of the loaded player, read from the database file.
    int storedStars(int stage, const std::string& key, int game) const;
    // Every effect path started on a channel since the last call (from the sounds object).
    std::vector<std::string> effectsPlaying() const;

    // Scripts by game number, used when that game is made.
    std::map<int, std::vector<bool>> scripts;

    test_support::TempDir dir{"gameframe"};
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<App> app;
    std::vector<std::string> logLines;

  private:
    platform::LogSink previousSink_;
};

// n right answers followed by m wrong ones.
std::vector<bool> answers(int right, int wrong = 0);

}  // namespace app::test
