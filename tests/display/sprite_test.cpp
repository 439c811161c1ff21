// Sprites: frame timing on the frame clock, loops, bounce, events and the per-frame helper.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/sheet.hpp"

namespace platform {
namespace {

ImageSheetPtr sheetOf(int frames, int size = 10) {
    std::vector<SheetFrame> f;
    for (int i = 0; i < frames; ++i) {
        f.push_back({i * size, 0, size, size + i});  // heights differ to tell frames apart
    }
    return std::make_shared<const ImageSheet>(nullptr, f);
}

SpriteSequence seq(std::string name, int start, int count, double time, int loops,
                   bool bounce = false) {
    SpriteSequence s;
    s.name = std::move(name);
    s.start = start;
    s.count = count;
    s.time = time;
    s.loopCount = loops;
    s.bounce = bounce;
    return s;
}

struct Recorder {
    std::vector<SpritePhase> phases;
    std::vector<int> frames;
    void attach(Sprite& s) {
        s.onSpriteEvent = [this, &s](SpritePhase p) {
            phases.push_back(p);
            frames.push_back(s.frame());
        };
    }
};

using P = SpritePhase;

TEST(SpriteTiming, ForwardLoopsThenEnds) {
    Sprite s(sheetOf(6), {seq("run", 2, 4, 400, 2)});
    Recorder rec;
    rec.attach(s);
    s.play();
    s.advance(99);
    EXPECT_EQ(s.frame(), 1);
    s.advance(1);
    EXPECT_EQ(s.frame(), 2);
    EXPECT_EQ(s.currentSource().x, 20);  // sequence frame 2 is sheet frame 3
    s.advance(200);
    EXPECT_EQ(s.frame(), 4);
    s.advance(100);
    EXPECT_EQ(s.frame(), 1);  // second loop
    s.advance(1000);          // far past the end
    EXPECT_EQ(s.frame(), 4);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(rec.phases, (std::vector<P>{P::Began, P::Next, P::Next, P::Next, P::Loop, P::Next,
                                          P::Next, P::Next, P::Ended}));

    s.play();  // after the end: from the start again
    EXPECT_EQ(s.frame(), 1);
    EXPECT_TRUE(s.isPlaying());
}

TEST(SpriteTiming, BounceGoesThereAndBack) {
    Sprite s(sheetOf(3), {seq("b", 1, 3, 300, 1, true)});
    Recorder rec;
    rec.attach(s);
    s.play();
    for (int i = 0; i < 6; ++i) {
        s.advance(100);
    }
    EXPECT_EQ(rec.frames, (std::vector<int>{1, 2, 3, 2, 1, 1}));
    EXPECT_EQ(rec.phases,
              (std::vector<P>{P::Began, P::Next, P::Next, P::Bounce, P::Next, P::Ended}));
}

TEST(SpriteTiming, EndlessFrameListWithDefaultRateAndTimeScale) {
    SpriteSequence list;
    list.name = "list";
    list.frames = {3, 1, 2};
    Sprite s(sheetOf(3), {list});
    s.play();
    EXPECT_EQ(s.currentSource().x, 20);
    s.advance(1000.0 / 30);  // 30 frames a second by default
    EXPECT_EQ(s.frame(), 2);
    EXPECT_EQ(s.currentSource().x, 0);
    s.timeScale = 2;
    s.advance(1000.0 / 30 + 0.01);  // two frames at double speed: round to frame 1, never ends
    EXPECT_EQ(s.frame(), 1);
    EXPECT_TRUE(s.isPlaying());
}

// Regression: a sequence timed in next to nothing stepped without end inside one advance(), and a
// NaN or infinite time stuck in the sprite for good.
TEST(SpriteTiming, AbsurdTimesNeitherHangNorStickInTheSprite) {
    Sprite s(sheetOf(4), {seq("blur", 1, 4, 1e-12, 0)});
    s.play();
    s.advance(1000.0 / 60);  // returns: the steps of one advance are bounded
    EXPECT_TRUE(s.isPlaying());

    Sprite t(sheetOf(4), {seq("run", 1, 4, 400, 0)});
    t.play();
    for (double ms : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        t.advance(ms);
        EXPECT_EQ(t.frame(), 1);
    }
    t.timeScale = std::numeric_limits<float>::infinity();
    t.advance(100);
    EXPECT_EQ(t.frame(), 1);
    t.timeScale = 1;
    t.advance(100);
    EXPECT_EQ(t.frame(), 2);  // what came before left no trace
}

TEST(SpriteControl, SequencesFramesPauseAndSize) {
    auto other = sheetOf(2, 40);
    SpriteSequence far = seq("far", 1, 2, 200, 0);
    far.sheet = other;
    Sprite s(sheetOf(4), {seq("near", 1, 4, 400, 0), far});
    EXPECT_EQ(s.sequence(), "near");
    EXPECT_FLOAT_EQ(s.width(), 10);

    s.play();
    s.advance(250);
    s.setSequence("nope");  // unknown: stays, but rewinds and stops
    EXPECT_EQ(s.sequence(), "near");
    EXPECT_EQ(s.frame(), 1);
    EXPECT_FALSE(s.isPlaying());

    s.setSequence("far");
    EXPECT_EQ(&s.currentSheet(), other.get());
    EXPECT_FLOAT_EQ(s.width(), 40);  // follows the frame shown
    EXPECT_EQ(s.numFrames(), 2);
    s.setFrame(9);
    EXPECT_EQ(s.frame(), 2);
    s.setWidth(5);
    EXPECT_FLOAT_EQ(s.width(), 5);

    s.play();
    s.pause();
    s.advance(1000);
    EXPECT_EQ(s.frame(), 2);
}

TEST(SpriteClock, AdvancesTheTreeAndToleratesRemovalFromHandlers) {
    Group root;
    auto sub = std::make_shared<Group>();
    auto first =
        std::make_shared<Sprite>(sheetOf(2), std::vector<SpriteSequence>{seq("a", 1, 2, 200, 1)});
    auto second =
        std::make_shared<Sprite>(sheetOf(2), std::vector<SpriteSequence>{seq("a", 1, 2, 200, 0)});
    root.insert(first);  // drawn, and advanced, before the group that holds the second
    root.insert(sub);
    sub->insert(second);
    std::weak_ptr<Sprite> firstWeak = first;
    // When the first one ends it removes the second and itself.
    first->onSpriteEvent = [sub, firstWeak](SpritePhase p) {
        if (p == SpritePhase::Ended) {
            sub->removeSelf();
            if (auto self = firstWeak.lock()) {
                self->removeSelf();
            }
        }
    };
    first->play();
    second->play();
    first.reset();
    advanceSprites(root, 100);
    EXPECT_EQ(second->frame(), 2);
    advanceSprites(root, 100);  // the first ends and removes the second before its turn
    EXPECT_EQ(second->frame(), 2);
    EXPECT_EQ(root.numChildren(), 0u);
    EXPECT_TRUE(firstWeak.expired());
}

}  // namespace
}  // namespace platform
