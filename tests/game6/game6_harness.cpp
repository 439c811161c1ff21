/*
 * Plays the spelling game by itself, without touches. The spaces and bubbles are read afresh from
 * the bins, a bubble is moved onto a space, and the next frame's physics does the judging.
 * playToEnd repeats this through nextSpace, bubbles and drop until gameover reaches 2, and counts
 * its drops for the tests to compare with the score.
 */
#include "game6_harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace app::test {

Game6Harness::Game6Harness()
    : GameHarness({"game6", "images/spines/seagull.json", "scenes.game6", "game_6", 7}) {}

std::vector<LetterSpacePtr> Game6Harness::spaces() const {
    std::vector<LetterSpacePtr> found;
    bins().forEach("letterspaces", [&found](const InstancePtr& member) {
        if (auto space = std::dynamic_pointer_cast<LetterSpace>(member)) {
            found.push_back(space);
        }
    });
    // nextSpace relies on this order to find the lowest unfilled space.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a->spacenumber < b->spacenumber; });
    return found;
}

std::vector<BubblePtr> Game6Harness::bubbles() const {
    std::vector<BubblePtr> found;
    bins().forEach("bubbles", [&found](const InstancePtr& member) {
        if (auto bubble = std::dynamic_pointer_cast<Bubble>(member)) {
            found.push_back(bubble);
        }
    });
    return found;
}

LetterSpacePtr Game6Harness::nextSpace() const {
    for (const LetterSpacePtr& space : spaces()) {
        if (!space->toggled) {
            // A space still without its body gives null; later spaces are not tried in its place.
            return engine->physics().hasBody(*space->image) ? space : nullptr;
        }
    }
    return nullptr;
}

void Game6Harness::drop(const BubblePtr& bubble, const LetterSpacePtr& space) {
    bubble->image->x = space->image->x;
    bubble->image->y = space->image->y;
    frames(1);
}

bool Game6Harness::playToEnd(bool blunder) {
    std::string blundered;  // the space (word and number) already given its wrong bubble
    // Each pass runs exactly one frame, so 40000 is a limit in frames.
    for (int i = 0; i < 40000 && game() && game()->gameover < 2; ++i) {
        const LetterSpacePtr space = game()->stage == 1 ? nextSpace() : nullptr;
        if (!space) {
            frames(1);
            continue;
        }
        const std::string key = space->id;
        BubblePtr right;
        BubblePtr wrong;
        for (const BubblePtr& bubble : bubbles()) {
            // Bubbles in their red time after a wrong drop are passed over.
            if (bubble->errortimer != -1) {
                continue;
            }
            (bubble->text == space->text ? right : wrong) = bubble;
        }
        if (blunder && wrong && blundered != key) {
            // Remembered so that the next pass goes on to the right bubble.
            blundered = key;
            ++wrongDrops;
            drop(wrong, space);
        } else if (right) {
            ++rightDrops;
            drop(right, space);
        } else {
            frames(1);
        }
    }
    return game() && game()->gameover == 2;
}

}  // namespace app::test
