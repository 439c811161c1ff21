/*
 * Plays the missing-letter game by turning tiles and the card into touch positions and feeding
 * these to the engine. Tiles are looked up afresh in the "words" bin, and a drag ends with one
 * frame so that the scene can react. playRound() ties this together: it waits for the scene to
 * accept a drop, tries wrong tiles if asked, drops the right one and runs frames until the next
 * round waits or the game ends.
 */
#include "game5_harness.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace app::test {

namespace {

platform::Point centreOf(const platform::DisplayObject& object) {
    const platform::Bounds b = object.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}
}  // namespace

Game5Harness::Game5Harness()
    : GameHarness({"game5", "images/spines/greeny.json", "scenes.game5", "game_5", 7}) {}

void Game5Harness::advance(double ms) {
    // Rounds up to whole frames, so 2.5 frames become 3. The small subtraction keeps an exact
    // multiple from gaining a frame through floating-point error.
    frames(static_cast<int>(std::ceil(ms / platform::FrameClock::kFrameMs - 1e-9)));
}

bool Game5Harness::untilWaiting() {
    for (int i = 0; i < 1000; ++i) {
        Game5Scene* g = game();
        if (!g || g->gameover > 0 || g->stage == Game5Scene::kWait) {
            // Also true when the scene is gone or the game is over, so playRound() checks the
            // scene again.
            return true;
        }
        frames(1);
    }
    return false;
}

std::vector<std::shared_ptr<Game5Tile>> Game5Harness::tiles() const {
    std::vector<std::shared_ptr<Game5Tile>> found;
    bins().forEach("words", [&found](const InstancePtr& member) {
        // Members of the bin that are not tiles are left out.
        if (auto tile = std::dynamic_pointer_cast<Game5Tile>(member)) {
            found.push_back(tile);
        }
    });
    return found;
}

std::shared_ptr<Game5Tile> Game5Harness::tileOf(const std::string& letter) const {
    for (const auto& tile : tiles()) {
        if (tile->text == letter) {
            return tile;
        }
    }
    return nullptr;
}

void Game5Harness::drag(const std::shared_ptr<Game5Tile>& tile, float x, float y) {
    const platform::Point from = centreOf(*tile->frame());
    engine->touch(platform::TouchPhase::Began, from.x, from.y);
    engine->touch(platform::TouchPhase::Moved, (from.x + x) / 2, (from.y + y) / 2);
    engine->touch(platform::TouchPhase::Moved, x, y);
    engine->touch(platform::TouchPhase::Ended, x, y);
    frames(1);
}

void Game5Harness::dragOntoCard(const std::shared_ptr<Game5Tile>& tile) {
    const platform::Point to = centreOf(*game()->box->image);
    drag(tile, to.x, to.y);
}

void Game5Harness::tap(const std::shared_ptr<Game5Tile>& tile) {
    const platform::Point at = centreOf(*tile->frame());
    engine->touch(platform::TouchPhase::Began, at.x, at.y);
    engine->touch(platform::TouchPhase::Ended, at.x, at.y);
}

void Game5Harness::playRound(int wrongFirst) {
    ASSERT_TRUE(untilWaiting());
    Game5Scene* g = game();
    ASSERT_TRUE(g && g->imageword);
    // Copied now, because the scene may change its word while the drops below run frames.
    const std::string letter = g->imageword->text;
    // tiles() returns its own list of shared pointers, so the loop stays valid if a drop changes
    // the bin.
    for (const auto& tile : tiles()) {
        if (wrongFirst == 0) {
            break;
        }
        if (tile->text != letter) {
            dragOntoCard(tile);
            --wrongFirst;
        }
    }
    ASSERT_EQ(wrongFirst, 0) << "not enough wrong tiles";
    const auto right = tileOf(letter);
    ASSERT_TRUE(right);
    // Noted before the right drop. A longer list together with kWait marks the next round; kWait
    // alone could still be the old one.
    const std::size_t rounds = g->chosenletters.size();
    const int before = g->score;
    dragOntoCard(right);
    ASSERT_EQ(g->score, before + 1);
    bool next = false;
    for (int i = 0; i < 1000 && !next; ++i) {
        frames(1);
        g = game();
        next = !g || g->gameover == 2 ||
               (g->chosenletters.size() > rounds && g->stage == Game5Scene::kWait);
    }
    ASSERT_TRUE(next) << "the round did not close";
}

}  // namespace app::test
