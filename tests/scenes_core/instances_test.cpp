// Instances: ids, deferred creation through bin "prepaire", removal with attached instances,
// show and hide, the collision dispatcher.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "../support/silent_wav.hpp"
#include "harness.hpp"
#include "logic/collision.hpp"
#include "logic/edit_handles.hpp"
#include "logic/pending_instance.hpp"
#include "logic/sounds.hpp"
#include "objects/collision/event.hpp"

namespace app::test {
namespace {

// Drives scene instances through creation, indexing, collision, editing and removal, and reads the
// results from the bins, the journal and the display objects. Every test builds its own Started,
// which opens "scenes.alpha" on a fresh harness, so ids and bins begin from the same state each
// time. Boxes come either at once from makeBox or later from a pending record that
// prepaireInstance leaves in bin "prepaire" until a frame turns it into an instance. The simulated
// clock moves by explicit frames, so a test must step it before it checks deferred work or logic.
struct Started {
    explicit Started(const std::string& name) : h(name) { h.director->changeScene("scenes.alpha"); }
    TestScene& scene() { return *h.scene(); }
    Harness h;
};

// The counter g_id advances for every creation, even when the caller supplies the id: "obj_18"
// uses up 6, which is why the prefixed box becomes "p7". A pending record's number is not handed
// on either: record 4 turns into instance 8 in the frame below.
TEST(Instances, IdsCountFromOneAndPendingRecordsTakeTheirOwn) {
    Started s("ids");
    auto first = s.scene().makeBox(0, 0);
    auto pending = s.scene().transforms().prepaireInstance(s.scene().box(), 0, 0);
    auto second = s.scene().makeBox(0, 0);
    auto named = s.scene().makeBox(0, 0, {{"id", "obj_18"}});
    auto prefixed = s.scene().makeBox(0, 0, {{"prefix", "p"}});
    EXPECT_EQ(first->id, "3");  // the two side bars came first
    EXPECT_EQ(pending->id, "4");
    EXPECT_EQ(second->id, "5");
    EXPECT_EQ(named->id, "obj_18");
    EXPECT_EQ(prefixed->id, "p7");
    EXPECT_EQ(s.h.globals.g_id, 7);
    s.h.frame();
    ASSERT_EQ(s.h.bins().binsize("prepaire"), 0);
    EXPECT_TRUE(s.h.bins().bin("actors").contains("8"));
    // The display object points back to its instance through a weak pointer, so the link does not
    // keep the instance alive.
    EXPECT_EQ(first->image->userData.lock().get(), static_cast<void*>(first.get()));
}

// One frame runs the creation first and then runGame, and the new instance gets its first logic
// call only in the following frame. With the side bars holding 1 and 2, the record takes 3 and the
// instance made from it is 4, hence "logic 4".
TEST(Instances, DeferredCreationRunsInTheNextMainPassBeforeRunGame) {
    Started s("deferred");
    s.h.journal.clear();
    auto pending = s.scene().transforms().prepaireInstance(s.scene().box(), 0, 0);
    s.h.frame();
    EXPECT_EQ(s.h.journal, (std::vector<std::string>{"alpha runGame"}))
        << "made before runGame, its logic not yet run";
    EXPECT_EQ(s.h.bins().binsize("actors"), 1);
    s.h.journal.clear();
    s.h.frame();
    EXPECT_EQ(s.h.journal, (std::vector<std::string>{"logic 4", "alpha runGame"}));
}

// Either condition alone holds the record back: first the pause with the game running, then
// gameover with the pause lifted. Several frames pass in each case, so a creation that was merely
// late would show up.
TEST(Instances, DeferredCreationWaitsWhilePausedOrOverAndIsDroppedWithTheScene) {
    Started s("deferwait");
    s.h.globals.g_paused = true;
    auto pending = s.scene().transforms().prepaireInstance(s.scene().box(), 0, 0);
    s.h.advance(50);
    EXPECT_EQ(s.h.bins().binsize("prepaire"), 1);
    s.h.globals.g_paused = false;
    s.scene().gameover = 1;
    s.h.advance(50);
    EXPECT_EQ(s.h.bins().binsize("prepaire"), 1);
    EXPECT_EQ(s.h.bins().binsize("actors"), 0);
    std::weak_ptr<Instance> weak = pending;
    // The test's own strong reference has to go first, or the record could not expire with the
    // scene.
    pending.reset();
    s.h.director->changeScene("scenes.beta");
    s.h.advance(50);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(s.h.bins().binsize("actors"), 0);
}

// The chain is root, child, grand, linked through attached, and only root is handed to removeItem.
// The bystander shares the bin "cards" and the name "letter" with the removed ones, which shows
// that removal goes by instance and not by bin or name.
TEST(Instances, RemoveItemTakesThreeGenerationsAndEveryDisplayObject) {
    Started s("remove");
    Bins& bins = s.h.bins();
    bins.makeBin("cards");
    auto grand = s.scene().makeBox(0, 0, {{"bins", {"actors", "cards"}}, {"name", "letter"}});
    auto child = s.scene().makeBox(0, 0, {{"bins", {"cards"}}});
    auto root = s.scene().makeBox(
        0, 0, {{"bins", {"actors", "cards"}}, {"subimages", 2}, {"name", "letter"}});
    child->attached.push_back(grand);
    root->attached.push_back(child);
    auto bystander = s.scene().makeBox(0, 0, {{"bins", {"cards"}}, {"name", "letter"}});
    // Weak references watch the five display objects without keeping them alive, so their expiry
    // proves that nothing else still holds them.
    std::vector<platform::DisplayObjectWeak> shown{root->image, root->subimages[0],
                                                   root->subimages[1], child->image, grand->image};
    std::weak_ptr<Instance> weakGrand = grand;
    // After this only child->attached owns grand. The test still holds child, so weakGrand can
    // expire only if the removal empties the attached list of the child as well as that of the
    // root.
    grand.reset();

    bins.removeItem(root);
    EXPECT_EQ(bins.binsize("cards"), 1);
    EXPECT_EQ(bins.binsize("actors"), 0);
    EXPECT_EQ(bins.instancenames("letter").size(), 1u);
    EXPECT_TRUE(bins.instancenames("letter").contains(bystander->id));
    EXPECT_FALSE(root->image);
    EXPECT_TRUE(root->subimages.empty());
    EXPECT_TRUE(root->attached.empty());
    EXPECT_TRUE(root->bins.empty());
    EXPECT_TRUE(weakGrand.expired());
    for (const auto& object : shown) {
        EXPECT_TRUE(object.expired());
    }
    bins.removeItem(root);  // a second removal does nothing
    bins.removeItem(nullptr);
    EXPECT_EQ(bins.binsize("cards"), 1);
}

// The test keeps just a weak pointer, so the first check proves that the scene side owns an
// instance even when it is listed in no bin. That ownership ends at the scene change.
TEST(Instances, InstancesInNoBinLiveUntilRemovedOrTheSceneEnds) {
    Started s("nobin");
    std::weak_ptr<Instance> loose = s.scene().makeBox(0, 0, {{"bins", Options::array()}});
    EXPECT_FALSE(loose.expired());
    s.h.director->changeScene("scenes.beta");
    EXPECT_TRUE(loose.expired());
}

TEST(Instances, HideThenShowRestoresImageAndSubimages) {
    Started s("hide");
    auto box = s.scene().makeBox(0, 0, {{"subimages", 2}});
    Transforms::hideInstance(*box);
    EXPECT_FALSE(box->image->isVisible);
    EXPECT_FALSE(box->subimages[1]->isVisible);
    Transforms::showInstance(*box);
    EXPECT_TRUE(box->image->isVisible);
    EXPECT_TRUE(box->subimages[0]->isVisible);
    EXPECT_TRUE(box->subimages[1]->isVisible);
}

// A Began event calls the hook of the first object, then that of the second, each with the other
// as argument; Ended adds nothing to the journal. An instance without a hook is passed over but
// still reported to its partner, so plain against a journals only a's line.
TEST(Instances, CollisionHooksRunFirstObjectFirstAndSkipRemovedInstances) {
    Started s("collide");
    CollisionDispatcher dispatcher;
    auto a = s.scene().makeBox(0, 0, {{"collides", true}});
    auto b = s.scene().makeBox(0, 0, {{"collides", true}});
    auto plain = s.scene().makeBox(0, 0);
    const std::string ida = a->id, idb = b->id, idp = plain->id;
    s.h.journal.clear();

    dispatcher.onCollision({platform::CollisionPhase::Began, a->image, b->image});
    dispatcher.onCollision({platform::CollisionPhase::Ended, a->image, b->image});
    dispatcher.onCollision({platform::CollisionPhase::Began, plain->image, a->image});
    EXPECT_EQ(s.h.journal,
              (std::vector<std::string>{"collide " + ida + " " + idb, "collide " + idb + " " + ida,
                                        "collide " + ida + " " + idp}));

    s.h.journal.clear();
    // The hook of a now removes b before b's turn comes, so b's own hook must not run and the
    // journal stops at one line.
    s.h.onCollide = [&](Box&, const InstancePtr& other) { s.h.bins().removeItem(other); };
    // Removal makes an instance let go of its image, so these copies keep both display objects
    // alive for the whole dispatch.
    auto imageA = a->image, imageB = b->image;
    dispatcher.onCollision({platform::CollisionPhase::Began, imageA, imageB});
    EXPECT_EQ(s.h.journal, (std::vector<std::string>{"collide " + ida + " " + idb}));
}

// The pass has to cope with a bin that shrinks while it is being walked. The test does not depend
// on the order of the bin: whichever box runs first removes the other, so exactly one logic line
// appears. Both boxes stay alive through a and b, which means the second is skipped because it was
// removed, not because it was destroyed.
TEST(Instances, ActorPassSkipsMembersRemovedDuringThePass) {
    Started s("pass");
    auto a = s.scene().makeBox(0, 0);
    auto b = s.scene().makeBox(0, 0);
    const std::string ida = a->id;
    // Whichever runs first removes the other.
    s.h.onLogic = [&](Box& self) { s.h.bins().removeItem(self.id == ida ? b : a); };
    s.h.journal.clear();
    s.h.frame();
    EXPECT_EQ(std::count_if(s.h.journal.begin(), s.h.journal.end(),
                            [](const std::string& l) { return l.rfind("logic", 0) == 0; }),
              1);
}

// Pending records sit in the bin "prepaire" but not in the name index, neither under the bin's
// name nor under an empty name. Once made, the fifty instances are indexed as "box", and the weak
// pointers show that the records themselves are released.
TEST(Instances, FiftyDeferredCreationsLeaveNoRecordAliveOrIndexed) {
    Started s("fifty");
    std::vector<std::weak_ptr<Instance>> records;
    for (int i = 0; i < 50; ++i) {
        records.push_back(s.scene().transforms().prepaireInstance(s.scene().box(), i, 0));
    }
    EXPECT_EQ(s.h.bins().binsize("prepaire"), 50);
    EXPECT_TRUE(s.h.bins().instancenames("prepaire").empty());
    EXPECT_TRUE(s.h.bins().instancenames("").empty());
    s.h.frame();
    EXPECT_EQ(s.h.bins().binsize("prepaire"), 0);
    EXPECT_EQ(s.h.bins().binsize("actors"), 50);
    EXPECT_EQ(s.h.bins().instancenames("box").size(), 50u);
    for (const auto& record : records) {
        EXPECT_TRUE(record.expired()) << "a made or dropped pending record stays held";
    }
}

// The switch is read at creation time: the box made before debug_ is set leaves no entry, and the
// one made after it leaves exactly one, with the instance as ref and its name in the message.
TEST(Instances, DebugSwitchReportsEveryCreatedInstance) {
    Started s("debug");
    s.scene().makeBox(0, 0);
    EXPECT_TRUE(s.h.bins().observer("created").empty()) << "off in the shipped app";
    s.h.globals.debug_ = true;
    auto box = s.scene().makeBox(0, 0, {{"name", "letter"}});
    const auto& created = s.h.bins().observer("created");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].ref, box);
    EXPECT_EQ(created[0].message, "letter Created");
}

// This goes through the loader that the director's module holds instead of a dispatcher built by
// the test, and expects the same behaviour: b has no hook, so only a reports.
TEST(Instances, ContextDispatcherCopyDispatchesAndWritesTest) {
    Started s("loader");
    const CollisionLoader& loader = s.h.director->module()->collision();
    auto a = s.scene().makeBox(0, 0, {{"collides", true}});
    auto b = s.scene().makeBox(0, 0);
    s.h.journal.clear();
    loader.onCollision({platform::CollisionPhase::Began, a->image, b->image});
    EXPECT_EQ(s.h.journal, (std::vector<std::string>{"collide " + a->id + " " + b->id}));
    // Cleared so that the comparison sees only what test() writes, not lines logged during set-up.
    s.h.logLines.clear();
    loader.test();
    EXPECT_EQ(s.h.logLines, (std::vector<std::string>{"test"}));
}

// The amounts are added to the current scale, not multiplied. The second subimage tells the two
// apart: it starts at 2 and must reach 2 + 0.5 = 2.5, where a factor of 1.5 would give 3. A
// negative amount shrinks, as 1 - 0.25 = 0.75 shows.
TEST(Instances, ScaleAllByGrowsImageAndEverySubimage) {
    Started s("scaleall");
    auto box = s.scene().makeBox(0, 0, {{"subimages", 2}});
    box->subimages[1]->xScale = 2;
    Transforms::scaleAllBy(*box, 0.5, -0.25);
    EXPECT_FLOAT_EQ(box->image->xScale, 1.5f);
    EXPECT_FLOAT_EQ(box->image->yScale, 0.75f);
    EXPECT_FLOAT_EQ(box->subimages[0]->xScale, 1.5f);
    EXPECT_FLOAT_EQ(box->subimages[1]->xScale, 2.5f);
    EXPECT_FLOAT_EQ(box->subimages[1]->yScale, 0.75f);
}

// Handles are instances of their own in the bin "editors", and they come and go with their target.
// The box is centred on (500, 500) and 100 wide and high, so its top-left corner lies at (450,
// 450).
TEST(Instances, EditableHandlesMoveScaleAndDeleteTheirInstance) {
    Started s("editable");
    auto box = s.scene().makeBox(500, 500, {{"width", 100}, {"height", 100}});
    Transforms& transforms = s.scene().transforms();
    transforms.makeEditable(box);
    transforms.makeEditable(box);  // once per instance
    EXPECT_TRUE(box->editable);
    ASSERT_EQ(s.h.bins().binsize("editors"), 3) << "move, scale, delete; no sequence: no sprite";
    // Members of the bin are keyed by id, so the handles are sorted by kind here to be picked out
    // by what they do.
    std::map<HandleKind, std::shared_ptr<EditHandle>> handles;
    for (const auto& [id, member] : s.h.bins().bin("editors")) {
        auto handle = std::dynamic_pointer_cast<EditHandle>(member);
        ASSERT_TRUE(handle);
        handles[handle->kind] = handle;
    }
    // The move handle sits on the image's top-left corner, on top of everything.
    const auto move = handles.at(HandleKind::Move)->image;
    EXPECT_FLOAT_EQ(move->x, 450);
    EXPECT_FLOAT_EQ(move->y, 450);
    // The drag covers 100 across and 20 down, and the box moves by the same amounts, from (500,
    // 500) to (600, 520).
    s.h.drag(450, 450, 550, 470);
    EXPECT_FLOAT_EQ(box->image->x, 600);
    EXPECT_FLOAT_EQ(box->image->y, 520);
    // A handle takes up its new place during a frame; the corner is then at 600 - 50 = 550.
    s.h.frame();
    EXPECT_FLOAT_EQ(move->x, 550) << "handles follow the instance";

    const auto scale = handles.at(HandleKind::Scale)->image;
    // A purely horizontal drag changes both scales equally, so the box keeps its proportions.
    s.h.drag(scale->x, scale->y, scale->x + 50, scale->y);
    EXPECT_FLOAT_EQ(box->image->xScale, 1.5f);
    EXPECT_FLOAT_EQ(box->image->yScale, 1.5f);

    transforms.removeEditable(box);
    EXPECT_FALSE(box->editable);
    EXPECT_EQ(s.h.bins().binsize("editors"), 0);
    EXPECT_FALSE(move->parent()) << "removed from the display";
    // removeEditable took the earlier handles away, so a second call builds a new set, and the
    // delete handle has to be looked up in the bin again.
    transforms.makeEditable(box);
    s.h.frame();
    std::shared_ptr<EditHandle> remove;
    for (const auto& [id, member] : s.h.bins().bin("editors")) {
        if (auto handle = std::dynamic_pointer_cast<EditHandle>(member);
            handle->kind == HandleKind::Delete) {
            remove = handle;
        }
    }
    ASSERT_TRUE(remove);
    s.h.tap(remove->image->x, remove->image->y);
    EXPECT_FALSE(box->image) << "the delete handle removes its instance";
    EXPECT_FALSE(s.h.bins().bin("actors").contains(box->id));
    EXPECT_EQ(s.h.bins().binsize("editors"), 0) << "its handles go with it";
}

// Twenty questions split exactly ten to ten, so the operator is balanced across calls and not
// drawn independently each time. Balance gives way to reachability: when only one operator can
// give the answer, that one is used. An empty result means that no question exists, also for an
// operator that is not handled, such as "*".
TEST(Instances, CreateQuestionReachesTheAnswerAndBalancesOperators) {
    Started s("question");
    Transforms& transforms = s.scene().transforms();
    std::map<std::string, int> used;
    for (int i = 0; i < 20; ++i) {
        const auto q = transforms.createQuestion(4, {"+", "-"});
        ASSERT_TRUE(q);
        EXPECT_EQ(q->op == "+" ? q->first + q->second : q->first - q->second, 4);
        for (int operand : {q->first, q->second}) {
            EXPECT_GE(operand, 0);
            EXPECT_LE(operand, 10);
        }
        ++used[q->op];
    }
    EXPECT_EQ(used["+"], 10);
    EXPECT_EQ(used["-"], 10);
    // Within 0 to 10, 21 cannot be reached at all and 15 only by addition.
    EXPECT_FALSE(transforms.createQuestion(21, {"+", "-"}));
    const auto only = transforms.createQuestion(15, {"+", "-"});
    ASSERT_TRUE(only);
    EXPECT_EQ(only->op, "+");
    EXPECT_FALSE(transforms.createQuestion(3, {"*"}));
}

// The returned length is the sum of the clips plus 50 ms between neighbours: 300 + 50 + 200 + 50 +
// 100 = 700. The words therefore start at 0, 350 and 600 ms, and the checks at about 360, 660 and
// 960 ms fall in the second word, in the third and after the end.
TEST(Instances, SayQuestionSpeaksWordByWordWithGapsAndReturnsTheWholeLength) {
    Started s("sayquestion");
    const std::pair<const char*, int> voices[] = {{"7", 300}, {"-", 200}, {"4", 100},
                                                  {"=", 150}, {"3", 250}, {"and", 120}};
    for (const auto& [word, ms] : voices) {
        const auto file = s.h.dir / "assets/soundfiles/words1" / (std::string(word) + ".mp3");
        std::filesystem::create_directories(file.parent_path());
        // The clips must exist before the first sayQuestion, because the expected timing rests on
        // their lengths.
        std::ofstream(file, std::ios::binary) << test_support::silentWav(ms);
    }
    auto* sounds = dynamic_cast<Sounds*>(&s.scene().sounds());
    ASSERT_TRUE(sounds);
    // Lists the file names now playing, without their folders; a single entry also proves that
    // words do not overlap.
    const auto saying = [sounds] {
        std::vector<std::string> paths;
        for (const auto& [channel, playing] : sounds->playing()) {
            paths.push_back(playing.path.substr(playing.path.rfind('/') + 1));
        }
        return paths;
    };
    Transforms& transforms = s.scene().transforms();
    const Question q{7, "-", 4, 3};
    EXPECT_EQ(transforms.sayQuestion(q), 300 + 50 + 200 + 50 + 100);
    EXPECT_EQ(saying(), (std::vector<std::string>{"7.mp3"}));
    s.h.advance(360);
    EXPECT_EQ(saying(), (std::vector<std::string>{"-.mp3"})) << "the next word after a gap";
    s.h.advance(300);
    EXPECT_EQ(saying(), (std::vector<std::string>{"4.mp3"}));
    s.h.advance(300);
    EXPECT_TRUE(saying().empty());
    // With both flags set, "and" takes the place of the "-" clip, and "=" and the answer follow:
    // five clips and four gaps, 1120 ms in all.
    EXPECT_EQ(transforms.sayQuestion(q, true, true),
              300 + 50 + 120 + 50 + 100 + 50 + 150 + 50 + 250)
        << "with \"and\" and the answer";
}

}  // namespace
}  // namespace app::test
