// Instances: ids, deferred creation through bin "prepaire", removal with attached instances,
// show and hide, the collision dispatcher.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "harness.hpp"
#include "logic/pending_instance.hpp"
#include "objects/collision/event.hpp"

namespace app::test {
namespace {

struct Started {
    explicit Started(const std::string& name) : h(name) { h.director->changeScene("scenes.alpha"); }
    TestScene& scene() { return *h.scene(); }
    Harness h;
};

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
    EXPECT_EQ(first->image->userData.lock().get(), static_cast<void*>(first.get()));
}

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
    pending.reset();
    s.h.director->changeScene("scenes.beta");
    s.h.advance(50);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(s.h.bins().binsize("actors"), 0);
}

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
    std::vector<platform::DisplayObjectWeak> shown{root->image, root->subimages[0],
                                                   root->subimages[1], child->image, grand->image};
    std::weak_ptr<Instance> weakGrand = grand;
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
    s.h.onCollide = [&](Box&, const InstancePtr& other) { s.h.bins().removeItem(other); };
    auto imageA = a->image, imageB = b->image;
    dispatcher.onCollision({platform::CollisionPhase::Began, imageA, imageB});
    EXPECT_EQ(s.h.journal, (std::vector<std::string>{"collide " + ida + " " + idb}));
}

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

}  // namespace
}  // namespace app::test
