/*
 * Shows the saved players over a dimmed game screen and lets a parent pick, add, rename or delete
 * them. The selection panel names the loaded player; its backdrop confirms that player, while its
 * icon replaces the panel with the list. The list is built from the database, with a row for each
 * player and a last row for adding one, and its changing buttons sit behind a tap counter. Those
 * buttons open a small dialog that carries an approval function and the list itself; on approval
 * the dialog closes first, then the function writes to the database and has the list rebuilt.
 * Touch handlers hold the scene and the panels weakly and check them at the moment of the tap.
 */
#include "objects/background/old_players.hpp"

#include <cmath>

#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/parents/players_panel.hpp"
#include "objects/background/oldlist.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/loader.hpp"
#include "platform/core/log.hpp"
#include "platform/display/shapes.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/button.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

constexpr platform::Color kOrange{1, 0.55f, 0, 1};
constexpr platform::Color kDark{0.1f, 0.1f, 0.2f, 1};
constexpr platform::Color kYellow{1, 0.85f, 0.1f, 1};
// Compared with a count that includes the first tap, so a dialog opens on tap 1 + 5 = 6. The alert
// text in the gate spells out the same 5; change both together.
constexpr int kGateTaps = 5;

// Half-transparent black over the full screen, centred at half the width and height. It has no
// parent yet: the caller gives it a touch handler and puts it into a display level afterwards.
std::shared_ptr<platform::RectShape> blackBackdrop(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    auto backdrop = engineOf(scene).display().newRect(
        nullptr, static_cast<float>(g.Width_) / 2, static_cast<float>(g.Height_) / 2,
        static_cast<float>(g.Width_), static_cast<float>(g.Height_));
    backdrop->setFillColor(0, 0, 0, 0.5f);
    return backdrop;
}

void darkBox(platform::DisplayObject& box) {
    box.fill = platform::Paint::solid(kDark);
    box.strokeColor = kYellow;
    box.strokeWidth = 5;
}

// The list goes and comes again, built afresh from the database.
void rebuildList(SceneContext& scene, const InstancePtr& list) {
    // The caller's pointer keeps the old list alive through its own removal. The new list starts
    // with empty tap counts, so after an add, edit or delete its gated buttons ask for the taps
    // again.
    scene.bins().removeItem(list);
    loadBackgroundPiece(scene, "playerlist", 0, 0);
}

// A press dims the object to 0.8 and the release brings it back to 1. An object that is not a text
// gets the same dimming but nothing is said, and the same goes for a scene without sounds or one
// already cleaned. The touch counts as handled in either case.
TableListener sayTouchedText(const std::weak_ptr<SceneContext>& weakScene) {
    return [weakScene](FunctionRecord&, platform::DisplayObject& object,
                       const platform::TouchEvent& event) {
        if (event.phase == platform::TouchPhase::Began) {
            object.alpha = 0.8f;
        } else if (event.phase == platform::TouchPhase::Ended) {
            const auto s = weakScene.lock();
            const auto* text = dynamic_cast<platform::Text*>(&object);
            if (s && !s->cleaned() && text) {
                if (Sounds* sounds = soundsOf(*s)) {
                    sounds->sayWord(text->text());
                }
            }
            object.alpha = 1;
        }
        return true;
    };
}

}  // namespace

// --- Player selection ---------------------------------------------------------------------

OldPlayerSelection::OldPlayerSelection() : FunctionRecord("sceneselect") {
    giveListDefaults(*this);
}

// Builds the panel from the screen size, wires its two touch targets, then places it in the
// display level and registers it as the open overlay last, when its image and subimages are
// complete.
void OldPlayerSelection::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    const auto W = static_cast<float>(g.Width_);
    const auto H = static_cast<float>(g.Height_);
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    // The handlers below are stored in display objects that this panel owns. A strong pointer to
    // the panel in them would form a cycle and keep it alive after its removal from the bins.
    const std::weak_ptr<Instance> weakSelf = shared_from_this();
    parent = weakScene;
    touchlogic = sayTouchedText(weakScene);

    auto backdrop = blackBackdrop(scene);
    image = backdrop;
    auto picture = display.newImage(nullptr, "images/navigation/greenloading.png", W / 2, H / 2);
    // Scales the picture to 0.9 of the screen width; a picture of width 0 keeps its scale, which
    // avoids a division by zero. The scaled sizes below place the name and the icon, so they must
    // be taken after this step.
    if (picture->width() > 0) {
        picture->xScale = picture->yScale =
            static_cast<float>(round(0.9 * W / picture->width(), 6));
    }
    const float panelWidth = picture->width() * picture->xScale;
    const float panelHeight = picture->height() * picture->yScale;
    panel = picture;

    const std::string playerName = g.g_loadedplayer.player ? g.g_loadedplayer.player->name : "";
    auto name =
        display.newText(nullptr, rowLabel(playerName), 0, 0, getFont(g), 0.26f * panelHeight);
    // With the anchor at the left edge, a long name grows to the right from 0.38 W instead of
    // spreading both ways from its middle.
    name->setAnchor(0, 0.5f);
    name->setFillColor(kOrange);
    // A name wider than half the panel is shrunk to 0.45 of the panel width. On a 900 wide panel a
    // 600 wide name gets the scale 405 / 600 = 0.675, while one of 450 stays as it is.
    if (name->width() > panelWidth / 2) {
        name->xScale = name->yScale =
            static_cast<float>(round(0.45 * panelWidth / name->width(), 6));
    }
    name->x = 0.38f * W;
    name->y = 0.52f * H;
    nameText = name;

    auto users = display.newImage(nullptr, "images/navigation/users.png");
    if (users->width() > 0) {
        users->xScale = users->yScale = static_cast<float>(round(0.09 * W / users->width(), 6));
    }
    const float iconWidth = users->width() * users->xScale;
    const float iconHeight = users->height() * users->yScale;
    // Puts the icon in the lower right corner, its outer edges a tenth of its size inside the
    // panel. At W = 1000 the panel ends at 950 and the icon is 90 wide, so its centre is 500 + 450
    // - 54 = 896 and its right edge 941.
    users->x = W / 2 + panelWidth / 2 - 0.6f * iconWidth;
    users->y = H / 2 + panelHeight / 2 - 0.6f * iconHeight;
    icon = users;
    subimages = {picture, name, users};

    const InstancePtr self = shared_from_this();
    setInstance(*backdrop, self);
    backdrop->onTouch = tapHandler(weakScene, backdrop, [weakScene, weakSelf] {
        const auto s = weakScene.lock();
        const auto me = weakSelf.lock();
        if (!s || !me || s->cleaned()) {
            return;
        }
        // Accepts the player already loaded: the flag tells the rest of the game that the choice
        // is made, and no database call is needed. The local strong pointer keeps the panel alive
        // while it is being removed.
        globalsOf(*s).g_playerselected = true;
        s->bins().removeItem(me);
        closeOverlay(*s, true);
    });
    notouch = tapHandler(weakScene, backdrop, {});
    // The icon's own handler refers to the icon, so it holds it weakly; a strong pointer would
    // make the icon own itself.
    const platform::DisplayObjectWeak weakIcon = users;
    const auto openList = tapHandler(weakScene, users, [weakScene, weakSelf] {
        const auto s = weakScene.lock();
        const auto me = weakSelf.lock();
        if (!s || !me || s->cleaned()) {
            return;
        }
        s->bins().removeItem(me);
        // The list opens an overlay of its own while loading, so this panel's overlay is closed
        // before the list is loaded. The player is not marked as selected on this path.
        closeOverlay(*s, false);
        loadBackgroundPiece(*s, "playerlist", 0, 0);
    });
    users->onTouch = [weakIcon, openList](const platform::TouchEvent& event) {
        if (event.phase == platform::TouchPhase::Began) {
            if (const auto shown = weakIcon.lock()) {
                shown->alpha = 0.8f;
            }
        }
        return openList(event);
    };

    Bins& bins = scene.bins();
    bins.addToDisplayLevel("displaylevel1", *this);
    bins.addToDisplayLevel("displaylevel1", *this, true);
    openOverlay(scene, self);
}

// --- Player list ----------------------------------------------------------------------------

OldPlayerList::OldPlayerList() : FunctionRecord("sceneselect") {
    giveListDefaults(*this);
}

// Builds the list in one pass: backdrop and frame, the scroll group, the rows read from the
// database, then the display level. It does not refresh rows later; a change in the database shows
// after rebuildList makes a new list.
void OldPlayerList::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    Sqlclass& database = scene.services().database;
    const auto W = static_cast<float>(g.Width_);
    const auto H = static_cast<float>(g.Height_);
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Instance> weakSelf = shared_from_this();
    const InstancePtr self = shared_from_this();
    parent = weakScene;
    touchlogic = sayTouchedText(weakScene);

    auto backdrop = blackBackdrop(scene);
    setInstance(*backdrop, self);
    backdrop->onTouch = tapHandler(weakScene, backdrop, [weakScene] {
        if (const auto s = weakScene.lock(); s && !s->cleaned()) {
            s->director().changeScene("scenes.menu");
        }
    });
    image = backdrop;
    auto frame = engine.display().newRoundedRect(nullptr, W / 2, H / 2, 0.8f * W, 0.8f * H, 30);
    darkBox(*frame);
    subimages = {frame};

    Bins& bins = scene.bins();
    // The scroll area leaves a margin of 10 inside the frame on each side. At W = 1000 the frame
    // runs from 100 to 900 and the list from 110 to 890.
    const float listWidth = 0.8f * W - 20;
    const float listHeight = 0.8f * H - 20;
    auto scroll =
        bins.makeScrollGroup(kPlayerScroll, listWidth, listHeight, {.nohorizscroll = true});
    if (scroll) {
        scroll->x = W / 2 - listWidth / 2;
        scroll->y = H / 2 - listHeight / 2;
    }
    // The top edge of the next row within the scroll group. The row loop moves it down by the row
    // height plus a gap of 10.
    lasty = 0;
    // The name buttons are children of the scroll view and keep this pointer in their event
    // handlers, so it must not own the view.
    const std::weak_ptr<platform::ScrollView> view = scroll;
    const float B = listWidth;
    // Row height and name width are shares of the list width so that a name and two square icons
    // fit side by side. At W = 1000 the list is 780 wide: 538.2 for the name, then twice a gap of
    // 10 and an icon of 109.2, ending at 776.6.
    const float rowHeight = 0.14f * B;
    const float nameWidth = 0.69f * B;

    // A gated button: the first tap asks for five more, the sixth and later open its dialog.
    const auto gate = [weakScene, weakSelf](std::size_t index, std::function<void()> open) {
        return [weakScene, weakSelf, index, open](const platform::ButtonEvent&) {
            const auto s = weakScene.lock();
            const auto me = std::static_pointer_cast<OldPlayerList>(weakSelf.lock());
            if (!s || !me || s->cleaned()) {
                return;
            }
            // Counts are kept in the list under the button's position in subimages, so tapping one
            // button does not advance another. They are not reset when a dialog opens: after a
            // cancelled dialog the next tap on that button opens it again at once.
            const auto count = me->touches.find(index);
            if (count == me->touches.end()) {
                engineOf(*s).alerts().show("Parents", "Touch button 5 more times", {"OK"});
                me->touches[index] = 1;
                return;
            }
            // The first tap stored 1, so taps two to five raise the count to 2, 3, 4 and 5 and do
            // nothing visible. The sixth makes it 6, which passes the limit.
            if (++count->second > kGateTaps) {
                open();
            }
        };
    };
    // Opens the list's dialog with its approval; the dialog carries the list back.
    const auto dialog = [weakScene, weakSelf](Options options, OldPopChange::Approved approved) {
        return [weakScene, weakSelf, options, approved] {
            const auto s = weakScene.lock();
            if (!s || s->cleaned()) {
                return;
            }
            // The approval and the list are handed over after the dialog has been loaded;
            // approve() reads them at the tap on Y. The dialog holds the list strongly from here
            // on, so the approval can still remove it from the bins.
            if (const auto pop = std::dynamic_pointer_cast<OldPopChange>(
                    loadBackgroundPiece(*s, "popChange", 0, 0, options))) {
                pop->onapproved = approved;
                pop->addtarget = weakSelf.lock();
            }
        };
    };

    struct Row {
        PlayerId id = -1;
        std::string name;
    };
    std::vector<Row> rows;
    // Rows without an integer id are skipped, since picking, editing and deleting work by id. A
    // missing or non-text name becomes an empty one, and the player stays in the list.
    for (const auto& row : database.getResult("select * from player")) {
        const auto id = row.find("id");
        const auto name = row.find("name");
        if (id != row.end() && id->is_number_integer()) {
            rows.push_back({id->get<PlayerId>(), name != row.end() && name->is_string()
                                                     ? name->get<std::string>()
                                                     : ""});
        }
    }
    // The id -1 marks the row for adding a player. It is appended after the query, so it comes
    // last and is there even when the table is empty.
    rows.push_back({-1, ""});

    for (const Row& row : rows) {
        const bool add = row.id == -1;
        const PlayerId id = row.id;
        std::function<void(const platform::ButtonEvent&)> onRelease;
        if (add) {
            // The key must be the position the button is about to take. With two players, the
            // frame is 0, the first player's buttons are 1 to 3, the second's 4 to 6, and the add
            // button gets 7.
            onRelease = gate(subimages.size(),
                             dialog({{"title", "Add New Player"}, {"text", ""}, {"id", -1}},
                                    [weakScene](std::int64_t, const std::string& text,
                                                const InstancePtr& target) {
                                        const auto s = weakScene.lock();
                                        // An empty or one-character name adds nothing. Length is
                                        // counted in characters and not bytes, so a single
                                        // accented letter does not pass as two. The dialog is
                                        // already closed by then and the list stays as it was.
                                        if (!s || !target || utf8Length(text) <= 1) {
                                            return;
                                        }
                                        s->services().database.addPlayer(text);
                                        rebuildList(*s, target);
                                    }));
        } else {
            onRelease = [weakScene, id](const platform::ButtonEvent&) {
                const auto s = weakScene.lock();
                if (!s || s->cleaned()) {
                    return;
                }
                // Picking a player loads it and stores it as the last one before the change to the
                // menu, so the menu is built with the new player. This button is not gated.
                s->services().database.loadPlayer(id);
                s->services().database.setLastPlayerId(id);
                s->director().changeScene("scenes.menu");
            };
        }
        auto nameButton = engine.widgets().newButton(
            scroll.get(),
            {.id = "playerButton",
             .x = nameWidth / 2,
             .y = lasty + rowHeight / 2,
             .width = nameWidth,
             .height = rowHeight,
             .shape = platform::ButtonShape::RoundedRect,
             .cornerRadius = 20,
             .fillDefault = kDark,
             .fillOver = {0.2f, 0.2f, 0.35f, 1},
             .strokeDefault = kYellow,
             .strokeOver = kYellow,
             .strokeWidth = 5,
             .label = add ? "+ ADD +" : rowLabel(row.name),
             .font = getFont(g),
             .fontSize = 0.1f * H,
             .labelDefault = kOrange,
             .labelOver = kOrange,
             .onRelease = onRelease,
             .onEvent = [view](const platform::ButtonEvent& e) { handOverWhenDragged(view, e); }});
        subimages.push_back(nameButton);
        if (!add) {
            const std::string name = row.name;
            const auto deleteApproved = [weakScene](std::int64_t rid, const std::string&,
                                                    const InstancePtr& target) {
                const auto s = weakScene.lock();
                if (!s || !target || rid <= -1) {
                    return;
                }
                Sqlclass& db = s->services().database;
                // The last player is kept: with one id left, an alert is shown and nothing is
                // deleted. The list is rebuilt either way.
                if (db.getPlayerId().size() == 1) {
                    engineOf(*s).alerts().show("Warning", "Cannot delete last Player", {"OK"});
                } else {
                    db.deletePlayer(rid);
                }
                // The ids are read again after the deletion, so the first remaining player is
                // loaded whichever one was loaded before. If the ids were 1, 3 and 5 and 3 was
                // deleted, player 1 is loaded.
                if (const auto ids = db.getPlayerId(); !ids.empty()) {
                    db.loadPlayer(ids.front());
                }
                rebuildList(*s, target);
            };
            const auto editApproved = [weakScene](std::int64_t rid, const std::string& text,
                                                  const InstancePtr& target) {
                const auto s = weakScene.lock();
                if (!s || !target) {
                    return;
                }
                s->services().database.editPlayer(rid, text);
                rebuildList(*s, target);
            };
            float left = nameWidth + 10;
            struct Icon {
                const char* id;
                const char* file;
                std::function<void(const platform::ButtonEvent&)> onRelease;
            };
            const Icon icons[] = {
                {"deleteButton", "images/navigation/del.png",
                 gate(subimages.size(), dialog({{"title", "Delete Player"},
                                                {"text", name},
                                                {"noinput", true},
                                                {"id", id}},
                                               deleteApproved))},
                {"editButton", "images/navigation/edit.png",
                 gate(subimages.size() + 1,
                      dialog({{"title", "Edit Player"}, {"text", name}, {"id", id}},
                             editApproved))}};
            for (const Icon& icon : icons) {
                auto button =
                    engine.widgets().newButton(scroll.get(), {.id = icon.id,
                                                              .x = left + rowHeight / 2,
                                                              .y = lasty + rowHeight / 2,
                                                              .width = rowHeight,
                                                              .height = rowHeight,
                                                              .defaultFile = icon.file,
                                                              .overFile = icon.file,
                                                              .onRelease = icon.onRelease});
                subimages.push_back(button);
                left += rowHeight + 10;
            }
        }
        lasty += rowHeight + 10;
    }

    // Pieces are added one by one, from back to front. The row buttons are in subimages too, but
    // they were created inside the scroll group and must stay there to move with it.
    bins.addToDisplayLevel("displaylevel1", backdrop);
    bins.addToDisplayLevel("displaylevel1", frame);
    if (scroll) {
        bins.addToDisplayLevel("displaylevel1", scroll);
    }
    openOverlay(scene, self);
}

// --- Dialog ---------------------------------------------------------------------------------

OldPopChange::OldPopChange() : FunctionRecord("popup") {
    giveListDefaults(*this);
}

// Takes copies of the approval, the list, the id and the text before closing, so nothing that
// closing does to the dialog can reach the call. Calling last also means that the dialog is gone
// when the approval rebuilds the list. Without an approval this is the same as closing.
void OldPopChange::approve() {
    const Approved call = onapproved;
    const InstancePtr target = addtarget;
    const std::int64_t id = rid;
    const std::string typed = text;
    close();
    if (call) {
        call(id, typed, target);
    }
}

void OldPopChange::close() {
    const auto scene = parent.lock();
    if (!scene || scene->cleaned()) {
        return;
    }
    // The text input is cleared before the dialog leaves the bins, so no field stays in use for a
    // dialog that is gone. Denying and tapping the backdrop end here too, without calling the
    // approval.
    engineOf(*scene).widgets().textInput().clear();
    scene->bins().removeItem(shared_from_this());
}

// Reads its options, then builds either a text field or a fixed text, and the two round buttons.
// Unlike the panel and the list it does not register as the open overlay, so the list beneath
// keeps that place.
void OldPopChange::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    const auto W = static_cast<float>(g.Width_);
    const auto H = static_cast<float>(g.Height_);
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Instance> weakSelf = shared_from_this();
    parent = weakScene;
    title = option<std::string>(passed, "title", "title");
    text = option<std::string>(passed, "text", "");
    noinput = option<bool>(passed, "noinput", false);
    rid = option<int>(passed, "id", 0);
    const auto self = [weakSelf] {
        return std::static_pointer_cast<OldPopChange>(weakSelf.lock());
    };

    auto overlay = blackBackdrop(scene);
    setInstance(*overlay, shared_from_this());
    overlay->onTouch = tapHandler(weakScene, overlay, [self] {
        if (const auto me = self()) {
            me->close();
        }
    });
    image = overlay;
    auto box = display.newRoundedRect(nullptr, W / 2, H / 2, 0.6f * W, 0.41f * H, 30);
    darkBox(*box);
    auto titleBox = display.newRoundedRect(nullptr, W / 2, 0.2f * H, 0.6f * W, 0.14f * H, 30);
    darkBox(*titleBox);
    auto titleText = display.newText(nullptr, title, W / 2, 0.2f * H, getFont(g), 0.09f * H);
    titleText->setFillColor(kOrange);
    subimages = {box, titleBox, titleText};

    // Adding and editing show a field that starts with the given text. Deleting passes noinput and
    // shows the player's name as plain text, which then stays unchanged until the approval.
    if (!noinput) {
        field = engine.widgets().newTextField(
            nullptr, {.id = "popChangeField",
                      .x = W / 2,
                      .y = 0.385f * H,
                      .width = 0.58f * W,
                      .height = 0.15f * H,
                      .text = text,
                      .listener = [self, weakScene](const platform::TextFieldEvent& event) {
                          const auto me = self();
                          if (!me) {
                              return;
                          }
                          // The text is taken over at each event of the field, not just at the
                          // end, so a tap on Y uses what has been typed so far even if the field
                          // was never submitted.
                          me->text = event.text;
                          const bool done = event.phase == platform::TextFieldPhase::Ended ||
                                            event.phase == platform::TextFieldPhase::Submitted ||
                                            event.phase == platform::TextFieldPhase::Cancelled;
                          const auto s = weakScene.lock();
                          // Submitting or cancelling clears the text input, while Ended just
                          // stores the text. None of these closes the dialog or approves it; that
                          // is left to the buttons and the backdrop.
                          if (done && event.phase != platform::TextFieldPhase::Ended && s) {
                              engineOf(*s).widgets().textInput().clear();
                          }
                      }});
        subimages.push_back(field);
    } else {
        auto shown = display.newText(nullptr, text, W / 2, 0.385f * H, getFont(g), 0.14f * H);
        shown->setFillColor(kOrange);
        subimages.push_back(shown);
    }

    // The buttons are 0.2 H across and span 0.48 H to 0.68 H, below the field, which ends at 0.46
    // H, and inside the box, which ends at 0.705 H. Y sits 0.02 W in from the left edge of the box
    // and N the same from the right.
    const float radius = 0.1f * H;
    const auto roundButton = [&](const char* id, const char* label, float x, platform::Color fill,
                                 platform::Color over, std::function<void()> action) {
        return engine.widgets().newButton(
            nullptr, {.id = id,
                      .x = x,
                      .y = 0.48f * H + radius,
                      .width = 2 * radius,
                      .height = 2 * radius,
                      .shape = platform::ButtonShape::Circle,
                      .fillDefault = fill,
                      .fillOver = over,
                      .strokeDefault = kDark,
                      .strokeOver = kDark,
                      .strokeWidth = 10,
                      .label = label,
                      .font = getFont(g),
                      .fontSize = 70,
                      .onRelease = [action](const platform::ButtonEvent&) { action(); }});
    };
    subimages.push_back(roundButton("denyButton", "N", 0.78f * W - radius, {1, 0.2f, 0.2f, 1},
                                    {1, 0.5f, 0.5f, 1}, [self] {
                                        if (const auto me = self()) {
                                            me->close();
                                        }
                                    }));
    subimages.push_back(roundButton("approveButton", "Y", 0.22f * W + radius, {0.2f, 1, 0.2f, 1},
                                    {0.5f, 1, 0.5f, 1}, [self] {
                                        if (const auto me = self()) {
                                            me->approve();
                                        }
                                    }));
    Bins& bins = scene.bins();
    bins.addToBin("actors", shared_from_this());
    bins.addToDisplayLevel("displaylevel1", *this);
    bins.addToDisplayLevel("displaylevel1", *this, true);
}

// The names are the keys for loadBackgroundPiece: "playerlist" and "popChange" are also written
// out in the code above, so a rename must reach both places. A new object is made at each call,
// which gives a rebuilt list its fresh state.
void addOldPlayers(Oldlist& list) {
    list.add("playerselection", [] { return std::make_shared<OldPlayerSelection>(); });
    list.add("playerlist", [] { return std::make_shared<OldPlayerList>(); });
    list.add("popChange", [] { return std::make_shared<OldPopChange>(); });
}

}  // namespace app
