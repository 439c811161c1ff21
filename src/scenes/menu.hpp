// The level map ("scenes.menu"): every stage of the word data from left to right in one
// horizontally scrolling view over a slowly moving background. Stages 1 to 7 show a column per
// letter and a review column, later stages one review-only column; each column has a lighthouse
// lit by its star total, a header and four game icons, open or locked by the open rule (stars).
// The map opens at the player's last stage, where a boat sails in; on the first map after a new
// database it asks whether every level should be open.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "globals.hpp"
#include "scenes/scene.hpp"

namespace platform {
class ScrollView;
}

namespace app {

class MenuBoat;

enum class ColumnKind { Letter, Review, ReviewOnly };

// One column of the map's walk.
struct MapColumn {
    ColumnKind kind = ColumnKind::Letter;
    int stage = 1;
    std::vector<std::string> text;  // the header's letters
    std::string key;                // the level key
    std::vector<int> sequence;      // the four games, in icon order
    double x = 0;                   // content x of the column's centre
};

// A column's score row and open flags, games 1 to 6 at index game - 1.
struct ColumnState {
    std::array<int, 6> stars{};
    int total_stars = 0;
    std::array<bool, 6> open{};

    int starsOf(int game) const { return game >= 1 && game <= 6 ? stars[game - 1] : 0; }
    bool isOpen(int game) const { return game >= 1 && game <= 6 && open[game - 1]; }
};

class MenuScene : public Scene {
  public:
    static constexpr double kFirstColumnX = 240;
    static constexpr double kLetterStep = 473;
    static constexpr double kReviewStep = 550;
    static constexpr int kLastLetterStage = 7;
    static constexpr const char* kBackground = "images/backgrounds/menubg1.jpg";
    static constexpr const char* kMusic = "radio martini.mp3";
    static constexpr const char* kQuestionTitle = "Play Structure";
    static constexpr const char* kQuestionMessage =
        "To unlock a level you require at least one star in the previous level.\n\nDo you want "
        "to unlock all levels by default?\n\nThis can be changed at any time in the parents tab!";

    explicit MenuScene(SceneContext& context);
    void load() override;
    void runGame() override;
    void gameOver() override;
    void clean() override;

    // The columns of the word data in walk order, with their content x.
    static std::vector<MapColumn> columns(const std::vector<std::vector<std::string>>& letterlist);
    // The open rule: the column's score row from the loaded player and which games are open. A
    // game opens when it has a star or the game before it in the sequence has `openingStars`.
    static ColumnState stars(const LoadedPlayer& player, int stage, std::string_view key,
                             const std::vector<int>& sequence = {1, 2, 3, 5}, bool carry = false,
                             int openingStars = 1);
    // The scroll position that brings the stage's first column to x 240 on screen.
    static double getXWordlistPosition(int stage);
    // The background follows a twentieth of the scroll distance, its left edge never right of
    // the screen's.
    static void parallax(const platform::ScrollView* scroll, const InstancePtr& background);
    // Does nothing; load calls it once through a 10 ms transition on the background.
    void paralaxBackground() {}

    const InstancePtr& backgroundimage() const { return backgroundimage_; }
    const std::shared_ptr<platform::ScrollView>& scrollgroup() const { return scrollgroup_; }
    const std::shared_ptr<MenuBoat>& boat() const { return boat_; }
    // The delay of the next unlock flash; absent until the first icon is built.
    std::optional<double> unlockdelay() const;
    double y0() const;

  private:
    // Room kept between a flashing icon and the screen's edge, and the scroll that brings it in.
    static constexpr double kFlashMargin = 40;
    static constexpr double kFlashScrollMs = 300;

    void buildColumn(const MapColumn& column, bool& carry);
    // A game that opened since the map was last built may stand off screen: as its flash
    // starts, the map scrolls it into view.
    void showFlashes();
    void scrollIntoView(const Instance& piece);
    void askPlayStructure();

    InstancePtr backgroundimage_;
    std::shared_ptr<platform::ScrollView> scrollgroup_;
    std::shared_ptr<MenuBoat> boat_;
};

}  // namespace app
