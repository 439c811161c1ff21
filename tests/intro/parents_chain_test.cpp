// The intro and the parents' area played as a child and a parent do, on the real keyboard, the
// real name dialog, the real parents' bar and its players panel over the shipped pack: names
// typed on the keys reach the panel and the signs, what the bar changed shows on the intro
// however the bar closes, and the back key closes the topmost layer first.
#include <gtest/gtest.h>

#include "intro_fixture.hpp"

namespace app::test {
namespace {

class ParentsChainTest : public IntroTest {
  protected:
    void SetUp() override {
        IntroTest::SetUp();
        advance(900);  // the stage's buttons have come in
    }
    void addPlayerOnKeyboard(const std::string& letters) {
        tap(centre(*stageImage("obj_21")->image));
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->title, "Add New Player");
        typeInDialog(letters);
        pressDialog("approveButton");
        advance(600);
    }
    std::shared_ptr<platform::Button> row(const char* id, std::size_t index) const {
        const auto found = rowButtons(id);
        return index < found.size() ? found[index] : nullptr;
    }
    // The sign with that name is on screen, drawn, and takes a tap at its middle.
    void expectSignInView(const std::string& name) const {
        for (const auto& sign : signs()) {
            if (sign->label->text() != name) {
                continue;
            }
            const Point at = centre(*sign->image);
            EXPECT_TRUE(sign->image->isVisible) << name;
            EXPECT_GT(at.x, 0) << name;
            EXPECT_LT(at.x, 1920) << name;
            EXPECT_TRUE(frontmostAt(*sign->image, at)) << name << " is covered";
            return;
        }
        ADD_FAILURE() << "no sign " << name;
    }
};

TEST_F(ParentsChainTest, NamesTypedOnTheKeyboardReachThePanelAndTheSigns) {
    addPlayerOnKeyboard("ben");
    EXPECT_EQ(signNames(), (std::vector<std::string>{"Player", "ben"}));
    expectSignInView("ben");

    openParents();
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"Player", "ben"}));
    tap(centre(*row("editButton", 1)));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->title, "Edit Player");
    typeInDialog("<x");
    pressDialog("approveButton");
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"Player", "bex"}));

    tap(centre(*row("deleteButton", 0)));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->title, "Delete Player");
    pressDialog("approveButton");
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"bex"}));
    const PlayerId bex = app->database().getPlayerId().at(0);
    EXPECT_EQ(loadedId(), bex);

    // The back key closes the bar; the intro shows the players as they now stand.
    back();
    EXPECT_EQ(intro()->parentbar(), nullptr);
    EXPECT_FALSE(engine->alerts().isOpen());
    advance(600);
    EXPECT_EQ(signNames(), (std::vector<std::string>{"bex"}));
    expectSignInView("bex");
    const auto slider = intro()->sidebar()->image;
    EXPECT_TRUE(slider->isVisible) << "the back slider comes back with the intro";
    EXPECT_TRUE(frontmostAt(*slider, centre(*slider)));

    tap(centre(*signs().at(0)->image));
    EXPECT_EQ(loadedId(), bex);
    EXPECT_EQ(intro()->stage, 2);
}

TEST_F(ParentsChainTest, ADeletedPlayerCannotBeChosenAfterTheBackKeyClosesTheBar) {
    withPlayers({"Ann", "Bo"});
    advance(900);
    const PlayerId bo = signs().at(2)->playerId;
    openParents();
    tap(centre(*row("deleteButton", 2)));
    pressDialog("approveButton");
    back();
    advance(600);
    EXPECT_EQ(signNames(), (std::vector<std::string>{"Player", "Ann"}));
    for (const auto& sign : signs()) {
        EXPECT_NE(sign->playerId, bo);
    }
    // A choice of the gone id (a stale sign, a stored last player) is ignored.
    const auto before = loadedId();
    intro()->selectPlayer(bo);
    EXPECT_EQ(intro()->stage, 1);
    EXPECT_EQ(loadedId(), before);
    ASSERT_TRUE(before.has_value());
    EXPECT_NE(*before, bo);
}

TEST_F(ParentsChainTest, AVeryLongNameIsDrawnByItsStartAndStoredWhole) {
    const std::string stored(20000, 'a');
    const std::string shown(kShownNameCharacters, 'a');
    withPlayers({stored});
    advance(900);
    const auto sign = signs().at(1);
    EXPECT_EQ(sign->label->text(), shown);
    EXPECT_LT(sign->label->width(), 8192) << "wider than a texture can be";

    openParents();
    EXPECT_EQ(rowLabels().at(1), std::string(30, 'a'));
    for (const char* button : {"deleteButton", "editButton"}) {
        SCOPED_TRACE(button);
        tap(centre(*row(button, 1)));
        ASSERT_NE(dialog(), nullptr);
        for (const auto& sub : dialog()->subimages) {
            if (const auto text = std::dynamic_pointer_cast<platform::Text>(sub)) {
                EXPECT_LE(text->text().size(), shown.size()) << "a dialog lays out the whole name";
            }
        }
        pressDialog(button == std::string("editButton") ? "approveButton" : "denyButton");
    }
    const auto rows = app->database().getResult("select name from player order by id");
    EXPECT_EQ(rows.at(1).at("name").get<std::string>(), stored)
        << "an edit approved unchanged keeps the whole stored name";
}

TEST_F(ParentsChainTest, AnEmojiNameShowsItsPictureOnTheSign) {
    withPlayers({"\xF0\x9F\x98\x80"});  // a grinning face, drawn in yellow
    advance(900);
    const auto sign = signs().at(1);
    const Shot frame = shot();
    ASSERT_TRUE(frame.valid());
    const auto b = sign->label->contentBounds();
    int yellow = 0;
    for (int y = static_cast<int>(b.yMin); y < static_cast<int>(b.yMax); y += 2) {
        for (int x = static_cast<int>(b.xMin); x < static_cast<int>(b.xMax); x += 2) {
            const auto px = frame.pixel(x, y);
            yellow += px[0] > 230 && px[1] > 170 && px[2] < 110 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 100) << "the emoji is not drawn";
}

TEST_F(ParentsChainTest, TheEmptyNameFieldIsWhiteUntilTapped) {
    tap(centre(*stageImage("obj_21")->image));
    ASSERT_NE(dialog(), nullptr);
    advance(100);
    const Shot frame = shot();
    ASSERT_TRUE(frame.valid());
    const auto box = dialog()->inputBox->contentBounds();
    const float scale = static_cast<float>(frame.width()) / 1920;
    for (const float fx : {0.1f, 0.5f, 0.9f}) {
        const auto px = frame.pixel(static_cast<int>((box.xMin + fx * box.width()) * scale),
                                    static_cast<int>((box.yMin + box.yMax) / 2 * scale));
        EXPECT_GT(px[0] + px[1] + px[2], 3 * 240) << "field at " << fx << " is not white";
    }
}

TEST_F(ParentsChainTest, TheBackKeyClosesTheNameDialogAndItsKeyboardBeforeAskingToQuit) {
    tap(centre(*stageImage("obj_21")->image));
    typeInDialog("al");
    back();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(engine->alerts().isOpen()) << "no quit question while a dialog was open";
    advance(300);
    EXPECT_FALSE(intro()->onScreenKeyboard()->isShown());
    EXPECT_FLOAT_EQ(intro()->onScreenKeyboard()->displaygroup()->alpha, 0);
    EXPECT_EQ(signNames(), (std::vector<std::string>{"Player"})) << "nothing was added";
    back();
    ASSERT_TRUE(engine->alerts().isOpen());
    EXPECT_EQ(engine->alerts().top()->message, "Really Quit?");
}

TEST_F(ParentsChainTest, TheBackKeyClosesOneLayerAtATimeFromTheTop) {
    // The gate alone.
    tap(parentsButton());
    back();
    EXPECT_TRUE(bins().instancenames("parentlock").empty());
    EXPECT_FALSE(engine->alerts().isOpen());
    EXPECT_TRUE(intro()->sidebar()->image->isVisible);

    // An edit dialog over the bar: the dialog goes first, then the bar, then the quit question.
    openParents();
    tap(centre(*row("editButton", 0)));
    ASSERT_NE(dialog(), nullptr);
    back();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(intro()->parentbar(), nullptr) << "the bar stays under the closed dialog";
    EXPECT_FALSE(intro()->sidebar()->image->isVisible);
    back();
    EXPECT_EQ(intro()->parentbar(), nullptr);
    EXPECT_FALSE(app->globals().g_sightlist);
    EXPECT_EQ(bins().container("parentscroll"), nullptr);
    EXPECT_TRUE(intro()->sidebar()->image->isVisible);
    EXPECT_FALSE(engine->alerts().isOpen());
    back();
    EXPECT_TRUE(engine->alerts().isOpen());
}

}  // namespace
}  // namespace app::test
