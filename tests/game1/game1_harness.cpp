/*
 * Drives the real scene from a test by collecting the letters that can still be touched, sending
 * touches straight to their handlers and stepping frames until the game ends.
 */
#include "game1_harness.hpp"

namespace app::test {

Game1Harness::Game1Harness()
    : GameHarness({"game1", "images/spines/boat.json", "scenes.game1", "game_1", 11}) {}

std::vector<std::shared_ptr<Game1Letter>> Game1Harness::liveLetters() const {
    std::vector<std::shared_ptr<Game1Letter>> letters;
    bins().forEach("letter", [&letters](const InstancePtr& member) {
        const auto letter = std::dynamic_pointer_cast<Game1Letter>(member);
        // A failed cast gives null, so that test comes first, and the image is tested before its
        // handler is read.
        if (letter && !letter->removetimer && letter->image && letter->image->onTouch) {
            letters.push_back(letter);
        }
    });
    return letters;
}

void Game1Harness::tap(const std::shared_ptr<Game1Letter>& letter) {
    // The copy keeps the handler callable for the release even if the press clears or replaces
    // onTouch.
    const platform::TouchHandler handler = letter->image->onTouch;
    platform::TouchEvent event;
    event.x = letter->image->x;
    event.y = letter->image->y;
    event.target = letter->image.get();
    event.phase = platform::TouchPhase::Began;
    handler(event);
    event.phase = platform::TouchPhase::Ended;
    handler(event);
}

bool Game1Harness::playToEnd(const Chooser& chooser) {
    // The frame cap turns a stuck game into a false result instead of a hang.
    for (int i = 0; i < 30000 && game() && game()->gameover < 2; ++i) {
        if (const auto letter = chooser(*this)) {
            tap(letter);
        }
        frames(1);
    }
    return game() && game()->gameover == 2;
}

}  // namespace app::test
