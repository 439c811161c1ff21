/*
 * Builds the scrolling list of players from the database and carries out what its row buttons lead
 * to. The prototype's make reads the player table and has createplayerbox append a row for each
 * usable record, with lasty as the running top edge. A row's icon buttons open a PopChange dialog,
 * whose tick comes back through a callback into deleteApproved or editApproved. Those two change
 * the database and then switch the open bar to the "players" tab again, so rows are not patched in
 * place. The callbacks hold the scene, the panel and the list weakly and check them before use.
 */
#include "objects/actors/parents/players_panel.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app_services.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/actors/parentbar.hpp"
#include "objects/actors/parents/pop_change.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

constexpr std::size_t kLabelCharacters = 30;
constexpr float kRowHeight = 150;
// The icons are 10 units taller than the name button, exactly the row gap, so icons of
// neighbouring rows meet but do not overlap.
constexpr float kIconSize = 160;
constexpr float kRowGap = 10;
constexpr float kHandOverDistance = 10;

}  // namespace

void handOverWhenDragged(const std::weak_ptr<platform::ScrollView>& view,
                         const platform::ButtonEvent& event) {
    // The distance is absolute, so drags up and down count alike: from yStart 400, a move to 410
    // stays with the button and one to 411 goes to the list.
    if (event.phase != platform::ButtonPhase::Moved ||
        std::abs(event.touch.y - event.touch.yStart) <= kHandOverDistance) {
        return;
    }
    if (const auto list = view.lock()) {
        list->takeFocus(event.touch);
    }
}

namespace {

// Does nothing when the scene has no parents' list or no bar is open.
void refreshPlayers(SceneContext& scene) {
    if (const ParentBarList* list = parentBarListOf(scene)) {
        if (const auto bar = list->openBar()) {
            bar->changeTab("players");
        }
    }
}

// Serves both icon buttons: `confirm` true gives the delete dialog, false the edit dialog. The
// panel goes along as the dialog's addtarget and comes back to the callback, where a null target
// would stop the action.
void openDialog(const std::weak_ptr<SceneContext>& weakScene, const std::weak_ptr<Instance>& panel,
                PlayerId id, const std::string& playerName, bool confirm) {
    const auto scene = weakScene.lock();
    const auto target = panel.lock();
    if (!scene || scene->cleaned() || !target || !target->image) {
        return;
    }
    Options options = {
        {"title", confirm ? "Delete Player" : "Edit Player"}, {"text", playerName}, {"rid", id}};
    if (confirm) {
        // Without an input field the dialog hands back no text, which is why the delete callback
        // ignores that argument.
        options["noinput"] = true;
    }
    PopChange::Approved onapproved;
    if (confirm) {
        // The scene is checked again when the tick is touched, since it may have ended while the
        // dialog was open. Capturing it weakly also keeps the dialog from prolonging its life.
        onapproved = [weakScene](std::int64_t rid, const std::optional<std::string>&,
                                 const InstancePtr& addtarget) {
            if (const auto s = weakScene.lock(); s && !s->cleaned()) {
                deleteApproved(*s, rid, addtarget);
            }
        };
    } else {
        onapproved = [weakScene](std::int64_t rid, const std::optional<std::string>& text,
                                 const InstancePtr& addtarget) {
            if (const auto s = weakScene.lock(); s && !s->cleaned()) {
                editApproved(*s, rid, text, addtarget);
            }
        };
    }
    openPopChange(*scene, options, std::move(onapproved), target);
}

}  // namespace

std::string rowLabel(const std::string& playerName) {
    return utf8Prefix(playerName, kLabelCharacters);
}

// A negative rid is turned away like a null target. After the warning as after a deletion, a
// player is loaded and the panel rebuilt.
void deleteApproved(SceneContext& scene, std::int64_t rid, const InstancePtr& addtarget) {
    if (!addtarget || rid < 0) {
        return;
    }
    Sqlclass& database = scene.services().database;
    // Counted before deleting, so the list of players cannot be emptied here: with ids {3} the
    // warning shows and 3 is loaded again; with {3, 5} and rid 3, player 3 is deleted and 5
    // loaded.
    if (database.getPlayerId().size() == 1) {
        engineOf(scene).alerts().show("Warning", "Cannot delete last Player", {"OK"});
    } else {
        database.deletePlayer(rid);
    }
    // Read again after the deletion, because the first list may still name the removed player.
    const std::vector<PlayerId> remaining = database.getPlayerId();
    if (!remaining.empty()) {
        database.loadPlayer(remaining.front());
    }
    refreshPlayers(scene);
}

// `text` is passed to the database as it came, an empty optional included. No player is loaded
// here, unlike after a deletion.
void editApproved(SceneContext& scene, std::int64_t rid, const std::optional<std::string>& text,
                  const InstancePtr& addtarget) {
    if (!addtarget) {
        return;
    }
    scene.services().database.editPlayer(rid, text);
    refreshPlayers(scene);
}

// Needs parent, scroll and menuscreenwidth to be set; without a live scene or a list it returns
// and leaves lasty where it was.
void PlayersPanel::createplayerbox(PlayerId id, const std::string& playerName) {
    const auto scene = parent.lock();
    if (!scene || scene->cleaned() || !scroll) {
        return;
    }
    platform::Widgets& widgets = engineOf(*scene).widgets();
    const std::weak_ptr<platform::ScrollView> view = scroll;
    const std::weak_ptr<SceneContext> weakScene = scene;
    // Weak, because the panel keeps the buttons in subimages: a strong reference in their handlers
    // would close a cycle and the panel would never be freed.
    const std::weak_ptr<Instance> self = weak_from_this();

    // On a screen 1920 wide this is 1900 * 0.79 = 1501, so the delete icon starts at 1511, the
    // edit icon at 1681, and the row ends at 1841.
    const auto nameWidth = static_cast<float>((menuscreenwidth - 20) * 0.79);
    // Buttons are placed by their centre, hence the added half sizes; y counts from the top of the
    // list's content.
    auto nameButton = widgets.newButton(
        scroll.get(),
        {.id = "playerButton",
         .x = nameWidth / 2,
         .y = lasty + kRowHeight / 2,
         .width = nameWidth,
         .height = kRowHeight,
         .shape = platform::ButtonShape::RoundedRect,
         .cornerRadius = 20,
         .fillDefault = {0.08f, 0.33f, 0.36f, 1},
         .fillOver = {0.2f, 0.5f, 0.53f, 1},
         .strokeDefault = {0.9f, 0.95f, 0.95f, 1},
         .strokeOver = {0.9f, 0.95f, 0.95f, 1},
         .strokeWidth = 5,
         .label = rowLabel(playerName),
         .font = kPanelFont,
         .fontSize = 80,
         .labelDefault = {0.96f, 0.96f, 0.93f, 1},
         .labelOver = {0.96f, 0.96f, 0.93f, 1},
         .onEvent = [view](const platform::ButtonEvent& e) { handOverWhenDragged(view, e); }});

    const float deleteLeft = nameWidth + kRowGap;
    auto deleteButton = widgets.newButton(
        scroll.get(),
        {.id = "deleteButton",
         .x = deleteLeft + kIconSize / 2,
         .y = lasty + kIconSize / 2,
         .width = kIconSize,
         .height = kIconSize,
         .defaultFile = "images/navigation/del.png",
         .overFile = "images/navigation/del.png",
         .onEvent = [view, weakScene, self, id, playerName](const platform::ButtonEvent& e) {
             handOverWhenDragged(view, e);
             if (e.phase == platform::ButtonPhase::Ended) {
                 openDialog(weakScene, self, id, playerName, true);
             }
         }});

    const float editLeft = deleteLeft + kIconSize + kRowGap;
    auto editButton = widgets.newButton(
        scroll.get(),
        {.id = "editButton",
         .x = editLeft + kIconSize / 2,
         .y = lasty + kIconSize / 2,
         .width = kIconSize,
         .height = kIconSize,
         .defaultFile = "images/navigation/edit.png",
         .overFile = "images/navigation/edit.png",
         .onEvent = [weakScene, self, id, playerName](const platform::ButtonEvent& e) {
             if (e.phase == platform::ButtonPhase::Ended) {
                 openDialog(weakScene, self, id, playerName, false);
             }
         }});

    subimages.push_back(nameButton);
    subimages.push_back(deleteButton);
    subimages.push_back(editButton);
    // With a button height of 150 the rows start at 0, 160, 320 and so on.
    lasty += nameButton->height() + kRowGap;
}

InstancePtr PlayersPanelPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                        const Options& /*options*/) const {
    const Globals& g = globalsOf(scene);
    auto panel = std::make_shared<PlayersPanel>(seed, "players");
    // The fields from here to lasty must be filled before the loop below, since createplayerbox
    // reads them. If the list could not be made, each call returns at once and the panel stays
    // without rows.
    panel->parent = scene.weak_from_this();
    panel->image = makePanelRect(scene);
    panel->menuscreenwidth = g.Width_;
    panel->menuscreenheight = g.Height_ - kBarHeight;
    panel->scroll = makePanelScroll(scene);
    panel->lasty = 0;
    // The list leaves the screen with the panel, however the panel goes.
    if (panel->scroll) {
        panel->subimages.push_back(panel->scroll);
    }
    for (const auto& row : scene.services().database.getResult("select * from player")) {
        const auto id = row.find("id");
        const auto playerName = row.find("name");
        // A record without an integer id is skipped, as its buttons could not say which player
        // they mean. A missing name only leaves the label empty.
        if (id == row.end() || !id->is_number_integer()) {
            continue;
        }
        panel->createplayerbox(id->get<PlayerId>(),
                               playerName != row.end() && playerName->is_string()
                                   ? playerName->get<std::string>()
                                   : std::string());
    }
    Bins& bins = scene.bins();
    bins.addToBin("background", panel);
    bins.addToDisplayLevel(displaylevel, *panel);
    // Only the list itself is put on the level; the row buttons were created inside it.
    if (panel->scroll) {
        bins.addToDisplayLevel(displaylevel, panel->scroll);
    }
    return panel;
}

}  // namespace app
