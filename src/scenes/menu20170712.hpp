// The earlier level map ("scenes.menu20170712"): every stage as columns of four game icons on
// one horizontally scrolling strip, sizes in fractions of the screen height. A game opens only
// when the game before it in its column has two stars (or a star of its own); a locked icon
// does nothing. The earlier sidebar stays open on the left with the parents' panels, and the
// earlier player popup shows until a child dismisses it once in the run. The back key closes an
// open panel before it leaves the map.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "globals.hpp"
#include "platform/input/key_dispatcher.hpp"
#include "scenes/menu.hpp"
#include "scenes/scene.hpp"

namespace app {

class Menu20170712Scene : public Scene {
  public:
    static constexpr const char* kName = "scenes.menu20170712";

    explicit Menu20170712Scene(SceneContext& context);
    void load() override;
    // The parallax of the background.
    void runGame() override;
    void gameOver() override;
    void clean() override;
    // The back key with an earlier panel or the player popup open: it closes its own way,
    // bringing back the music it lowered and removing what it added. False when none is open.
    bool closeTopLayer() override;

    // The column's stars row and open flags under the two-star rule.
    static ColumnState stars(const LoadedPlayer& player, int stage, std::string_view key,
                             const std::vector<int>& order = {1, 2, 3, 5}, bool carry = false);
    // The scroll position that brings the stage's first column to the first column's place.
    static double getXWordlistPosition(int stage, double height);

    InstancePtr backgroundimage;
    std::shared_ptr<platform::ScrollView> scrollgroup;
    // The next unlock flash's delay; absent until the first icon is built.
    std::optional<double> unlockdelay;
};

}  // namespace app
