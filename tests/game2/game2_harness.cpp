/*
 * Plays the scene by sending touches to its cards and stepping frames between them. Most gestures
 * call the card's own handler through one helper, while the finger drag goes through the engine
 * and so also depends on what lies on top. Each gesture is sent whole, with no frame run between
 * press and release. The play loop lets its callback act first and then advances one frame.
 */
#include "game2_harness.hpp"

namespace app::test {

namespace {

void send(const platform::DisplayObjectPtr& picture, platform::TouchPhase phase, float x, float y) {
    platform::TouchEvent event;
    event.x = x;
    event.y = y;
    event.target = picture.get();
    event.phase = phase;
    const platform::TouchHandler handler = picture->onTouch;
    handler(event);
}
}  // namespace

Game2Harness::Game2Harness()
    : GameHarness({"game2", "images/spines/greeny.json", "scenes.game2", "game_2", 7}) {}

std::vector<std::shared_ptr<Game2Card>> Game2Harness::cards() const {
    std::vector<std::shared_ptr<Game2Card>> found;
    bins().forEach("cards", [&found](const InstancePtr& member) {
        if (const auto card = std::dynamic_pointer_cast<Game2Card>(member)) {
            found.push_back(card);
        }
    });
    return found;
}

void Game2Harness::drag(const std::shared_ptr<Game2Card>& card, float x, float y) {
    // The start is read once, because the card may follow the finger and a fresh reading would
    // bend the later steps.
    const platform::DisplayObjectPtr picture = card->image;
    const float x0 = picture->x;
    const float y0 = picture->y;
    send(picture, platform::TouchPhase::Began, x0, y0);
    for (int step = 1; step <= 4; ++step) {
        // f takes 0.25, 0.5, 0.75 and 1: from 100 to 500 the moves land on 200, 300, 400 and 500,
        // so the finger is already at the goal when it lifts.
        const float f = static_cast<float>(step) / 4;
        send(picture, platform::TouchPhase::Moved, x0 + f * (x - x0), y0 + f * (y - y0));
    }
    send(picture, platform::TouchPhase::Ended, x, y);
}

void Game2Harness::fingerDrag(const std::shared_ptr<Game2Card>& card, float x, float y) {
    const float x0 = card->image->x;
    const float y0 = card->image->y;
    engine->touch(platform::TouchPhase::Began, x0, y0);
    for (int step = 1; step <= 4; ++step) {
        const float f = static_cast<float>(step) / 4;
        engine->touch(platform::TouchPhase::Moved, x0 + f * (x - x0), y0 + f * (y - y0));
    }
    engine->touch(platform::TouchPhase::Ended, x, y);
}

void Game2Harness::tap(const std::shared_ptr<Game2Card>& card, float dx) {
    const platform::DisplayObjectPtr picture = card->image;
    const float x0 = picture->x;
    const float y0 = picture->y;
    send(picture, platform::TouchPhase::Began, x0, y0);
    // The move is sent even when dx is 0, and the release repeats its position.
    send(picture, platform::TouchPhase::Moved, x0 + dx, y0);
    send(picture, platform::TouchPhase::Ended, x0 + dx, y0);
}

platform::Point Game2Harness::boxCentre() const {
    // Needs a running game that has a box, as neither pointer is tested here. Edges at 800 and
    // 1000 give 900.
    const platform::Bounds b = game()->box->image->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

bool Game2Harness::playToEnd(const std::function<void(Game2Harness&)>& act) {
    for (int i = 0; i < 30000 && game() && game()->gameover < 2; ++i) {
        act(*this);
        frames(1);
    }
    return game() && game()->gameover == 2;
}

}  // namespace app::test
