// Function-style factories built through loadInstance: the builder's order, the record as the
// instance, ids, and touch handlers that find their record through the display object.
#include <gtest/gtest.h>

#include "harness.hpp"
#include "logic/function_factory.hpp"
#include "platform/display/shapes.hpp"

namespace app::test {
namespace {

// What loadimage saw of the record when it ran.
struct Seen {
    std::string id;
    // The starting values 99 and -1 differ from what the tests expect, so a field that loadimage
    // did not fill in cannot pass by accident.
    std::size_t bins = 99;
    double startx = -1;
    double starty = -1;
    Options passed;
    int calls = 0;
};

// Copies its own state into the test's Seen at the moment loadimage runs. Reading the record after
// loadInstance returns could not show whether id, position and options were set before the image
// was made or after it.
class Probe : public FunctionRecord {
  public:
    explicit Probe(Seen& seen, bool withImage)
        : FunctionRecord("probe"), seen(seen), withImage(withImage) {}
    void loadimage(SceneContext& scene) override {
        ++seen.calls;
        seen.id = id;
        seen.bins = bins.size();
        seen.startx = startx;
        seen.starty = starty;
        seen.passed = passed;
        // Without an image the probe also stays out of the bins and display levels, so the scene
        // has no hold on it and the caller's pointer is what keeps it alive.
        if (!withImage) {
            return;
        }
        image = scene.services().engine.display().newRect(nullptr, static_cast<float>(startx),
                                                          static_cast<float>(starty), 40, 40);
        // The listener belongs to the image, which belongs to the record in the scene's bins. A
        // strong pointer to the scene in here would close a circle and keep all of them alive.
        const std::weak_ptr<SceneContext> weak = scene.weak_from_this();
        image->onTouch = tableListener(weak, image,
                                       [weak](FunctionRecord& self, platform::DisplayObject& object,
                                              const platform::TouchEvent& event) {
                                           if (event.phase == platform::TouchPhase::Ended) {
                                               // The cast is sound because this listener is put on
                                               // images made by a Probe and nowhere else.
                                               auto& probe = static_cast<Probe&>(self);
                                               ++probe.touches;
                                               probe.touchedObject = &object;
                                               ObserverReport report;
                                               // Passes the record itself along with the message,
                                               // so the scene can tell which instance was touched
                                               // without looking up an id.
                                               report.ref = self.shared_from_this();
                                               report.message = "Touch Tapped";
                                               weak.lock()->bins().reportToObserver(
                                                   "probe_tap", std::move(report));
                                           }
                                           return true;
                                       });
        // Needs a record already owned by a shared pointer, which is why the factories below
        // create theirs with make_shared.
        scene.bins().addToBin("actors", shared_from_this());
        scene.bins().addToDisplayLevel("displaylevel3", *this);
    }
    void logic() override { ++logics; }

    Seen& seen;
    bool withImage;
    int touches = 0;
    int logics = 0;
    platform::DisplayObject* touchedObject = nullptr;
};

// Puts a running scene under each test, since loadInstance is reached through the scene's
// transforms.
struct Started {
    explicit Started(const std::string& name) : h(name) { h.director->changeScene("scenes.alpha"); }
    TestScene& scene() { return *h.scene(); }
    Harness h;
};

// Compares what loadimage saw with what went in. The options carry the id 42, yet the record gets
// the next value of the counter, while 42 can still be read under passed.
TEST(FunctionFactory, BuildsTheRecordItMadeInTheBuildersOrder) {
    Started s("fnorder");
    Seen seen;
    std::shared_ptr<Probe> made;
    const FunctionFactory factory = [&seen, &made] {
        // Kept outside the factory so that the pointer returned by loadInstance can be compared
        // with the record made here.
        made = std::make_shared<Probe>(seen, true);
        made->bins.insert("stale");  // the builder starts every record with no bins
        return made;
    };
    const int before = s.h.globals.g_id;
    const Options options = {{"id", 42}, {"text", "Go"}};
    InstancePtr instance = s.scene().transforms().loadInstance(factory, 300, 200, options);

    ASSERT_TRUE(instance);
    EXPECT_EQ(instance.get(), made.get()) << "the record is the instance, never a copy";
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.id, std::to_string(before + 1)) << "a fresh id, not the options' own";
    EXPECT_EQ(s.h.globals.g_id, before + 1);
    EXPECT_EQ(seen.bins, 0u);
    EXPECT_EQ(seen.startx, 300);
    EXPECT_EQ(seen.starty, 200);
    EXPECT_EQ(seen.passed, options) << "the options stand under passed, their id included";
    // The way back from display object to record has to be in place, because touch listeners find
    // their record through it.
    EXPECT_EQ(instanceOf(*instance->image), instance);
    EXPECT_TRUE(s.h.bins().bin("actors").contains(instance->id));
}

TEST(FunctionFactory, WithoutOptionsOrImageTheRecordStillComes) {
    Started s("fnbare");
    Seen seen;
    const FunctionFactory factory = [&seen] { return std::make_shared<Probe>(seen, false); };
    InstancePtr instance = s.scene().transforms().loadInstance(factory, 1, 2);
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance->image);
    // Left-out options arrive as an empty object, not as null, so loadimage can look up keys
    // without checking first.
    EXPECT_TRUE(seen.passed.is_object() && seen.passed.empty());

    // A factory may decline by returning an empty pointer; loadInstance then returns an empty one
    // too.
    const FunctionFactory nothing = [] { return FunctionRecordPtr{}; };
    EXPECT_FALSE(s.scene().transforms().loadInstance(nothing, 0, 0));
}

TEST(FunctionFactory, ItsLogicRunsInActorsAndItsHandlerFindsTheRecordUntilRemoved) {
    Started s("fnlife");
    Seen seen;
    const FunctionFactory factory = [&seen] { return std::make_shared<Probe>(seen, true); };
    auto probe =
        std::dynamic_pointer_cast<Probe>(s.scene().transforms().loadInstance(factory, 500, 500));
    ASSERT_TRUE(probe);
    s.h.frame();
    EXPECT_EQ(probe->logics, 1);

    bool reported = false;
    // The report is read in runGame, during the frame, because the mailbox is emptied by the time
    // a frame is over.
    s.h.scripts["scenes.alpha"].onRunGame = [&reported, &probe](TestScene& scene) {
        for (const auto& report : scene.bins().observer("probe_tap")) {
            reported = reported || report.ref == probe;
        }
    };
    s.h.tap(500, 500);
    s.h.frame();
    // The tap counts once because the listener acts on the Ended phase and lets the others pass.
    EXPECT_EQ(probe->touches, 1);
    EXPECT_EQ(probe->touchedObject, probe->image.get());
    EXPECT_TRUE(reported) << "the scene reads the touched record from the report's ref";

    // The test still holds the record, so an expired image means that the removal made the record
    // let go of it.
    const platform::DisplayObjectWeak image = probe->image;
    s.h.bins().removeItem(probe);
    s.h.frame();
    // Three frames have run by now, two of them before the removal, hence 2.
    EXPECT_EQ(probe->logics, 2) << "removed records are stepped no more";
    EXPECT_TRUE(image.expired());
}

}  // namespace
}  // namespace app::test
