// The character button of game 6's list, which no shipped round makes: made through
// loadInstance in a running game and tapped with a real touch.
#include <gtest/gtest.h>

#include "game6_harness.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/game6_character.hpp"
#include "platform/display/sheet.hpp"

namespace app::test {
namespace {

TEST(Game6Character, ATapTalksSingsAndHasEverySpaceSoundOutAgain) {
    Game6Harness h;
    h.play(1, {"s", "a", "t", "p"});
    // Until the spaces have dropped in and sounded out once.
    for (int i = 0; i < 600; ++i) {
        const auto spaces = h.spaces();
        if (!spaces.empty() &&
            std::none_of(spaces.begin(), spaces.end(),
                         [](const LetterSpacePtr& s) { return s->isAnimated; })) {
            break;
        }
        h.frames(1);
    }
    const auto spaces = h.spaces();
    ASSERT_FALSE(spaces.empty());
    const PrototypePtr prototype = h.game()->objects()->actors->find("playbutton");
    ASSERT_TRUE(prototype);
    auto character = std::dynamic_pointer_cast<Game6Character>(
        h.context().transforms().loadInstance(*prototype, 1700, 600, {{"text", "sat"}}));
    ASSERT_TRUE(character && character->image);
    const auto sprite = std::dynamic_pointer_cast<platform::Sprite>(character->image);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->sequence(), "talk");
    EXPECT_EQ(sprite->frame(), 1);
    EXPECT_FLOAT_EQ(sprite->rotation, 90);
    EXPECT_NEAR(sprite->height() * sprite->yScale, 0.26 * 1080, 0.01);
    EXPECT_EQ(character->displaylevel, "displaylevel3");
    ASSERT_EQ(h.engine->touches().hitCandidates({1700, 600}).front(), sprite);

    test_support::tap(*h.engine, 1700, 600);
    const auto& pressed = h.bins().observer("pressed");
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed.front().message, "sat Pushed");
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_TRUE(character->flags->animating) << "the sing animation";
    for (const auto& space : spaces) {
        EXPECT_TRUE(space->isAnimated) << "space " << space->spacenumber << " sounds out again";
    }
}

}  // namespace
}  // namespace app::test
