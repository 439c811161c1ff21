// The earlier results panel and its buttons, the countdown badge, the frame-driven burst and the
// instruction splash, on the real pack.
#include <gtest/gtest.h>

#include "objects/background/old_badges.hpp"
#include "objects/background/old_results.hpp"
#include "oldlist_harness.hpp"

namespace app::test {
namespace {

// Checks what a finished game leads to, along with the countdown badge, the burst and the
// instruction splash. Round optionally stores an earlier best result, sets the current stage and
// letters and opens a game scene; finish() then makes the results panel for a given number of
// stars. Outcomes are read from the panel's continue button, from the unlock queue in the globals
// and from the bins. Animated states are checked after the simulated clock has been moved on, so
// the times in the tests are tied to the lengths of those animations.
constexpr float W = 1920;
constexpr float H = 1080;

struct Round {
    Round(int stage, std::vector<std::string> letters, int best, int game) {
        const auto id = h.database->addPlayer("Ben");
        h.database->loadPlayer(*id);
        // A best of 0 stores no result at all, which stands for a game not finished before.
        if (best > 0) {
            h.database->saveLevelResult(*id, stage, letters, game, best);
        }
        h.globals.g_currentwordset = stage;
        // Moved only now, because saveLevelResult above still reads the letters.
        h.globals.g_currentletters = std::move(letters);
        h.open("scenes.game1");
    }
    std::shared_ptr<OldResultsPanel> finish(int game, int stars) {
        return h.makeAs<OldResultsPanel>("gameover", W / 2, H / 2,
                                         {{"game", game}, {"stars", stars}});
    }
    std::shared_ptr<OldResultsButton> continueOf(const OldResultsPanel& panel) const {
        // The panel holds its button through a weak pointer, so this gives null once the button is
        // gone.
        return std::static_pointer_cast<OldResultsButton>(panel.continueButton.lock());
    }
    bool queued(int stage, const std::string& key, int game) const {
        const auto& q = h.globals.g_tounlock;
        // Each level is tested with contains() before at(), which would throw on a missing key.
        // Looking this way also adds no entries to the queue.
        return q.contains(stage) && q.at(stage).contains(key) && q.at(stage).at(key).contains(game);
    }
    OldHarness h;
};

TEST(OldResults, TheContinueButtonFollowsTheTwoStarRule) {
    struct Case {
        const char* what;
        int best;
        int stars;
        bool locked;
        bool opens;
        double pitch;
    };
    // best is the stored result and stars what this round earns; locked is the button's state
    // right after the panel is made, and opens says whether it unlocks later. The pitch follows
    // this round's stars alone: 0.8 for none and 1 otherwise, even when two stars were stored
    // before.
    const Case cases[] = {
        {"no star, nothing before", 0, 0, true, false, 0.8},
        {"one star, nothing before: stays locked", 1, 1, true, false, 1},
        {"two stars before, none now: open at once", 2, 0, false, false, 0.8},
        {"first two stars: opens after the stars", 1, 2, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Round r(1, {"s"}, c.best, 2);
        auto panel = r.finish(2, c.stars);
        auto button = r.continueOf(*panel);
        ASSERT_TRUE(button);
        EXPECT_DOUBLE_EQ(r.h.globals.g_musicpitch, c.pitch);
        EXPECT_EQ(!button->open(), c.locked);
        // The next game is queued when the panel is made, before the button itself opens.
        EXPECT_EQ(r.queued(1, "s", 3), c.opens);
        r.h.advance(2500);
        const bool open = button->open();
        // In the last case the button starts locked and has opened by 2500 ms, in the third it was
        // never locked, and in the first two it stays shut, so the tap below must leave the scene
        // as it is.
        EXPECT_EQ(open, !c.locked || c.opens);
        r.h.tap(button->startx, button->starty);
        r.h.frames(1);
        EXPECT_EQ(r.h.sceneName(), open ? "scenes.game3" : "scenes.game1");
    }
}

TEST(OldResults, ColumnEndsQueueTheNextLetterTheReviewOrTheNextStage) {
    {
        // Game 5 ends the column of one letter. In stage 1 "t" follows "a", so its game 1 is
        // queued, and the button carries game 0 instead of a next game.
        Round r(1, {"a"}, 0, 5);
        auto panel = r.finish(5, 2);
        EXPECT_TRUE(r.queued(1, "t", 1));
        EXPECT_EQ(r.continueOf(*panel)->game, 0);
    }
    {
        // "p" is the last letter of stage 1, so the review comes next. Its key is the stage's
        // letters joined by spaces, and it starts with game 4.
        Round r(1, {"p"}, 0, 5);
        r.finish(5, 3);
        EXPECT_TRUE(r.queued(1, "s a t p", 4));
    }
    {
        // Game 6 ends the review, so the first letter of stage 2 is queued and the player's stored
        // word list moves on to 2.
        Round r(1, {"s", "a", "t", "p"}, 0, 6);
        r.finish(6, 2);
        EXPECT_TRUE(r.queued(2, "i", 1));
        EXPECT_EQ(r.h.database->getLastWordList(r.h.globals.g_loadedplayer.player->id), 2);
    }
    {
        Round r(7, {"y", "z", "qu", "ch"}, 0, 6);
        r.finish(6, 2);
        EXPECT_TRUE(r.h.globals.g_tounlock.empty()) << "nothing after stage 7";
    }
    {
        Round r(1, {"s", "a", "t", "p"}, 0, 1);
        auto panel = r.finish(1, 2);
        EXPECT_EQ(r.continueOf(*panel)->game, 4) << "a game not in the review sequence";
    }
}

TEST(OldResults, StarsFillOneAfterTheOtherOverTheBand) {
    Round r(1, {"s"}, 0, 1);
    auto panel = r.finish(1, 3);
    ASSERT_TRUE(panel->earned[2]);
    // The clock stands at 700, then 1600, then 3300 ms: before the first star shows, with the
    // first full and the second still filling, and with all three full.
    r.h.advance(700);
    EXPECT_EQ(panel->earned[0]->alpha, 0);
    r.h.advance(900);
    EXPECT_NEAR(panel->earned[0]->alpha, 1, 1e-3);
    EXPECT_LT(panel->earned[1]->alpha, 1);
    r.h.advance(1700);
    for (const auto& star : panel->earned) {
        EXPECT_NEAR(star->alpha, 1, 1e-3);
        EXPECT_NEAR(star->xScale, panel->slots[0]->xScale, 1e-3);
    }
    const auto level = r.h.bins().display("displaylevel2");
    // The band is the last entry of subimages yet the first child of its display level, so the
    // order in subimages does not give the drawing order.
    EXPECT_EQ(level->indexOf(panel->subimages.back().get()), 0) << "the band behind the rest";
    EXPECT_TRUE(r.h.bins().bin("spines").contains(panel->id));
}

TEST(OldBadges, ProgressBarCountsDownInItsColours) {
    OldHarness h;
    h.open("scenes.game1");
    auto bar = h.makeAs<OldProgressBar>("progressbar", 0, 0, {{"steps", 15}});
    ASSERT_TRUE(bar && bar->label);
    // The bar ignores the 0, 0 it was made with and places itself at 1920 - 108 = 1812 across and
    // 108 down.
    EXPECT_FLOAT_EQ(bar->image->x, W - H / 10);
    EXPECT_FLOAT_EQ(bar->image->y, H / 10);
    EXPECT_EQ(bar->label->text(), "15");
    EXPECT_EQ(bar->label->fill->color.r, 1);
    EXPECT_EQ(bar->label->fill->color.b, 1) << "white past 13";
    bar->nextStep(false);
    ASSERT_GE(bar->subimages.size(), 2u);
    // The text changes at once while the label is hidden; the label returns when the mark and
    // rings have finished.
    EXPECT_EQ(bar->label->alpha, 0);
    EXPECT_EQ(bar->label->text(), "14");
    h.advance(1450);
    EXPECT_EQ(bar->label->alpha, 1);
    EXPECT_EQ(bar->subimages.size(), 1u) << "the mark and the rings are gone";
    for (int i = 0; i < 16; ++i) {
        bar->nextStep(true);
    }
    // 14 - 16 = -2: the count runs on below zero without being clamped.
    EXPECT_EQ(bar->currentstep, -2);
    // Sets up count 1 by hand with its colour, entry 0 of the colour map. Stepping to 0 finds no
    // entry of its own, so the label must keep the colour it has.
    bar->currentstep = 1;
    bar->label->setFillColor(bar->colormap[0]);
    bar->nextStep();
    EXPECT_EQ(bar->label->text(), "0");
    EXPECT_EQ(bar->label->fill->color.g, bar->colormap[0].g) << "count 1's colour";
}

TEST(OldBadges, BurstLivesTwentySixFrames) {
    OldHarness h;
    h.open("scenes.game1");
    auto burst = h.make("starexplode2", 500, 500);
    ASSERT_TRUE(burst && burst->image);
    EXPECT_FLOAT_EQ(burst->image->alpha, 0.6f);
    // The burst's life is counted in frames, so the test steps frames instead of milliseconds. It
    // is still there after 25 and gone after 25 + 2 = 27.
    h.frames(25);
    EXPECT_TRUE(h.bins().bin("actors").contains(burst->id));
    h.frames(2);
    EXPECT_FALSE(h.bins().bin("actors").contains(burst->id));
}

TEST(OldBadges, SplashStartsTheGameOnceUnlessNoafter) {
    for (bool noafter : {false, true}) {
        for (bool tap : {false, true}) {
            SCOPED_TRACE(std::to_string(noafter) + std::to_string(tap));
            OldHarness h;
            h.open("scenes.game1");
            auto& scene = static_cast<OldScene&>(*h.context().scene());
            auto splash = h.make("spash_background", W / 2, H / 2,
                                 {{"imagepath", "images/backgrounds/instructionsgame1.jpg"},
                                  {"soundeffect", "instructionsgame1.mp3"},
                                  {"noafter", noafter}});
            ASSERT_TRUE(splash && splash->image);
            // Held separately so that its place on the stage can still be checked after the splash
            // has ended.
            const auto picture = splash->image;
            // The picture is at least a tenth wider than the screen, 1.1 * 1920 = 2112, with one
            // unit of tolerance.
            EXPECT_GE(picture->contentBounds().width(), 1.1f * W - 1);
            h.frames(2);
            if (tap) {
                h.tap(W / 2, H / 2);
            }
            // Long enough for an untapped splash to end by itself. After a tap it also shows that
            // the timed ending does not start the game a second time.
            h.advance(20000);
            EXPECT_EQ(scene.afterFlashes, noafter ? 0 : 1);
            EXPECT_FALSE(picture->isOnStage());
        }
    }
}

}  // namespace
}  // namespace app::test
