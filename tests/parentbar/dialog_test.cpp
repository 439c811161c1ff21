// The confirm and name dialog: what approving and denying hand back, the keyboard, and that
// nothing beneath it takes a touch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "objects/actors/parents/pop_change.hpp"
#include "parents_harness.hpp"

namespace app::test {
namespace {

// Records what the callback was given. The count is needed because an empty text can mean either
// that no call came or that a confirm dialog passed none.
struct Answer {
    int calls = 0;
    std::int64_t rid = -1;
    std::optional<std::string> text;
    InstancePtr addtarget;
};

// The callback writes through a reference, so the answer must stay alive for as long as the
// dialog's buttons can be used.
std::shared_ptr<PopChange> open(ParentsHarness& h, const Options& options, Answer& answer,
                                const InstancePtr& addtarget = nullptr) {
    return openPopChange(
        h.context(), options,
        [&answer](std::int64_t rid, const std::optional<std::string>& text,
                  const InstancePtr& target) {
            ++answer.calls;
            answer.rid = rid;
            answer.text = text;
            answer.addtarget = target;
        },
        addtarget);
}

// Subimages that are not buttons fail the cast and are passed over. A missing id marks the test as
// failed but does not stop it, and the caller goes on with a default point.
platform::Point centreOfButton(const PopChange& dialog, const std::string& id) {
    for (const auto& sub : dialog.subimages) {
        if (const auto button = std::dynamic_pointer_cast<platform::Button>(sub);
            button && button->id() == id) {
            return ParentsHarness::centreOf(*button);
        }
    }
    ADD_FAILURE() << "no button " << id;
    return {};
}

// The options are JSON text, parsed in the test body. The last two fields are the expected number
// of calls and the expected text.
struct DialogCase {
    const char* name;
    const char* options;
    const char* typed;  // null: the field is never edited
    bool approve;
    int calls;
    std::optional<std::string> text;
};

class DialogTest : public ::testing::TestWithParam<DialogCase> {};

// Each case opens a dialog, may type into it, and presses one of the two buttons.
TEST_P(DialogTest, AnswersThroughTheCallbackOnlyWhenApproved) {
    const DialogCase& c = GetParam();
    ParentsHarness h;
    Answer answer;
    const auto target = std::make_shared<Instance>(InstanceSeed{"t"}, "target");
    const auto dialog = open(h, Options::parse(c.options), answer, target);
    ASSERT_TRUE(dialog);
    FakeKeyboard& keyboard = *h.scene().fake();
    if (c.typed) {
        // The field now shows the typed text with an underscore as caret, such as "Annie_". Hiding
        // the keyboard puts "Annie" back, so an approval that read the field before hiding would
        // hand back the underscore.
        keyboard.startEditing(c.typed);
    }
    const auto at = centreOfButton(*dialog, c.approve ? "approveButton" : "denyButton");
    h.tap(at.x, at.y);
    EXPECT_EQ(answer.calls, c.calls);
    EXPECT_EQ(answer.text, c.text);
    // Without a call the answer keeps its starting values, so these two can be compared only when
    // one was made.
    if (c.calls) {
        EXPECT_EQ(answer.rid, 7);
        EXPECT_EQ(answer.addtarget, target);
    }
    EXPECT_EQ(keyboard.hides, 1) << "both buttons hide the keyboard";
    // The test still owns the dialog, so closing shows as a lost image and not as a freed object.
    EXPECT_FALSE(dialog->image) << "the dialog closed";
    EXPECT_FALSE(h.bins().bin("actors").contains(dialog->id));
}

// An empty field gives an empty string, while a confirm dialog gives no string at all even though
// its options carry a text. Denying discards what was typed.
INSTANTIATE_TEST_SUITE_P(
    Answers, DialogTest,
    ::testing::Values(DialogCase{"UntouchedNameGivesTheInitialText",
                                 R"({"title": "Edit Player", "text": "Ann", "rid": 7})", nullptr,
                                 true, 1, "Ann"},
                      DialogCase{"EmptyAddGivesEmptyText",
                                 R"({"title": "Add New Player", "rid": 7})", nullptr, true, 1, ""},
                      DialogCase{"EditedTextComesWithoutTheCaret", R"({"text": "Ann", "rid": 7})",
                                 "Annie", true, 1, "Annie"},
                      DialogCase{"ConfirmGivesNoText",
                                 R"({"text": "Ann", "rid": 7, "noinput": true})", nullptr, true, 1,
                                 std::nullopt},
                      DialogCase{"DenyCallsNothing", R"({"text": "Ann", "rid": 7})", "Bob", false,
                                 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dialog, InputModeRegistersItsFieldAndConfirmModeDoesNot) {
    ParentsHarness h;
    Answer answer;
    const auto input = open(h, {{"title", "Edit Player"}, {"text", "Ann"}}, answer);
    FakeKeyboard& keyboard = *h.scene().fake();
    EXPECT_EQ(keyboard.registrations, 1);
    // The keyboard must edit the very text object the dialog reads, not a copy with the same
    // content.
    EXPECT_EQ(keyboard.text.lock(), input->input);
    EXPECT_EQ(input->input->text(), "Ann");
    open(h, {{"text", "Ann"}, {"noinput", true}}, answer);
    // The count stays at 1 after the second dialog, so confirm mode never touched the keyboard.
    EXPECT_EQ(keyboard.registrations, 1);
}

// A cancelled touch acts on the bar's tabs and close button, but here it must do nothing, since
// approving can change data.
TEST(Dialog, CancelledButtonTouchesAndTheOverlayLeaveItOpen) {
    ParentsHarness h;
    h.openBar();
    Answer answer;
    const auto dialog = open(h, {{"text", "Ann"}}, answer);
    for (const char* id : {"approveButton", "denyButton"}) {
        const auto at = centreOfButton(*dialog, id);
        h.cancelTouch(at.x, at.y);
    }
    h.tap(100, 900);        // the dim overlay
    h.tap(tabX(1), kTabY);  // a tab of the bar beneath
    EXPECT_TRUE(dialog->image);
    EXPECT_EQ(answer.calls, 0);
    // Had the tab received the tap, the settings panel would have replaced this one.
    EXPECT_EQ(h.panel()->name, "players") << "the bar beneath took no touch";
    EXPECT_EQ(h.scene().touchesBeneath, 0);
}

// The callback replaces the scene that holds the dialog while the button's touch is still being
// handled. Whatever the dialog does after the callback must cope with its scene being gone.
TEST(Dialog, ApprovalThatChangesTheSceneEndsQuietly) {
    ParentsHarness h;
    Answer answer;
    const SceneContext* before = &h.context();
    const auto dialog = openPopChange(
        h.context(), {{"title", "Add New Player"}},
        [&h](std::int64_t, const std::optional<std::string>& text, const InstancePtr&) {
            h.database->addPlayer(text.value_or(""));
            h.director->changeScene("scenes.intro");
        });
    const auto at = centreOfButton(*dialog, "approveButton");
    h.tap(at.x, at.y);
    EXPECT_NE(&h.context(), before);
    // The harness starts with the default player, so one approval makes two.
    EXPECT_EQ(h.database->getPlayerId().size(), 2u);
}

// The second argument leaves the scene without a keyboard. The initial text must still come back,
// as it is read from the field.
TEST(Dialog, WorksWithoutAKeyboardAndSaysSo) {
    ParentsHarness h(false, false);
    Answer answer;
    const auto dialog = open(h, {{"text", "Ann"}, {"rid", 7}}, answer);
    EXPECT_TRUE(h.log.contains("no on-screen keyboard"));
    const auto at = centreOfButton(*dialog, "approveButton");
    h.tap(at.x, at.y);
    EXPECT_EQ(answer.text, "Ann");
}

}  // namespace
}  // namespace app::test
