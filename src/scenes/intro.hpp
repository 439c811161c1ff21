// The intro scene ("scenes.intro"), the landing screen: plays the stage "phonics_landing", shows
// the logo, a sideways-scrolling row of player signs and two stage images that add a player
// (through the name dialog) and open the parental gate before the parents' bar. A tapped sign,
// or the main figure for the last player, chooses a player; two figures then swim off and the
// level map opens when the first has gone. The scene owns the on-screen keyboard that the name
// dialog edits its text with, for as long as it is shown.
#pragma once

#include <memory>

#include "globals.hpp"
#include "library/keyboard.hpp"
#include "logic/director.hpp"
#include "objects/actors/parents/input_keyboard.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "scenes/scene.hpp"

namespace app {

class IntroScene : public Scene, public KeyboardHost {
  public:
    enum class Step { Choosing = 1, Leaving = 2 };

    static constexpr const char* kStage = "phonics_landing";
    static constexpr const char* kMusic = "radio martini.mp3";
    static constexpr float kRowY = 450;
    static constexpr float kRowHeight = 270;
    static constexpr float kSignY = 150;
    static constexpr float kSignGap = 15;
    static constexpr float kSignDrift = 10;     // sideways travel that hands a touch to the row
    static constexpr float kParentsDrift = 50;  // sideways travel the parents' button allows
    static constexpr double kFadeMs = 500;
    static constexpr double kLeaveMs = 3000;

    explicit IntroScene(SceneContext& context);
    ~IntroScene() override;
    void load() override;
    void runGame() override;
    void gameOver() override;
    void clean() override;
    // The name dialog (with its keyboard), then the parental gate, then the parents' bar.
    bool closeTopLayer() override;

    // Builds the sign row and wires the signs and the stage's figure and buttons.
    void loadPlayers();
    // Builds the sign row afresh from the player table, in place of the one shown.
    void rebuildSigns();
    // Chooses the player and starts the leaving moves; only while choosing, and only a player
    // the database still has.
    void selectPlayer(PlayerId id);
    // What the add-player and parents' buttons do when tapped.
    void openAddPlayer();
    void openParentGate();
    // Closes the parents' bar, shows the back slider again and rebuilds the signs, since players
    // may have been renamed or deleted in the bar.
    void closeParents();

    InputKeyboard* keyboard() override;
    const std::shared_ptr<Keyboard>& onScreenKeyboard() const { return keyboard_; }
    const std::shared_ptr<TimelinePlayer>& director() const { return director_; }
    const std::shared_ptr<platform::ScrollView>& playerScroll() const { return scroll_; }
    InstancePtr sidebar() const { return sidebar_.lock(); }
    // The parents' bar opened through the gate, while it lives.
    InstancePtr parentbar() const {
        auto bar = parentbar_.lock();
        return bar && bar->image ? bar : nullptr;
    }

  private:
    class KeyboardLink;
    void buildSignRow();
    void leave();

    std::shared_ptr<TimelinePlayer> director_;
    std::shared_ptr<Keyboard> keyboard_;
    std::unique_ptr<KeyboardLink> keyboardLink_;
    std::shared_ptr<platform::ScrollView> scroll_;
    std::weak_ptr<Instance> sidebar_;
    std::weak_ptr<Instance> parentbar_;
};

// The offset the sign row opens at for a number of players.
float signRowOffset(std::size_t players);

}  // namespace app
