/*
 * Shows the opening stage, where a player is chosen or added and the parents' area is reached
 * through a gate. load brings in the stage through the timeline director, then loadPlayers hangs
 * touch handlers on its objects and buildSignRow makes signs from the rows of the player table.
 * selectPlayer accepts a choice while `stage` is Choosing, switches it to Leaving and hands over
 * to leave, whose animation ends in the menu scene. Handlers and callbacks reach the scene through
 * weak pointers, so a late one finds nothing and returns. closeTopLayer undoes what was opened on
 * top, one layer per call.
 */
#include "scenes/intro.hpp"

#include <algorithm>
#include <cmath>

#include "config.hpp"
#include "director.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/intro.hpp"
#include "objects/actors/parents/panel_area.hpp"
#include "objects/actors/parents/pop_change.hpp"
#include "objects/background/parent_lock.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform_helpers.hpp"
#include "scenes/loader.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

// Ids under which the stage's objects are looked up in the bins; an id that does not match the
// stage data leaves that object without its touch or movement.
constexpr const char* kFigure = "obj_18";
constexpr const char* kSwimmer = "obj_57";
constexpr const char* kAddPlayer = "obj_21";
constexpr const char* kParents = "obj_22";
constexpr const char* kRowName = "PlayerScroll";

// A press holds the touch; sideways travel beyond `drift` from where it began lets go (and
// calls onDrift, which may hand the touch on); a release still held calls onRelease.
platform::TouchHandler holdHandler(const std::weak_ptr<SceneContext>& scene,
                                   const platform::DisplayObjectWeak& object, float drift,
                                   std::function<void()> onRelease,
                                   std::function<void(const platform::TouchEvent&)> onDrift = {}) {
    // The flag is shared because the handler may be copied as a std::function, and the copies must
    // agree on whether a touch is held.
    auto holding = std::make_shared<bool>(false);
    // The scene and the object are held weakly: the handler is stored on the object itself, so a
    // strong pointer to it would keep it alive for ever.
    return [scene, object, drift, holding, onRelease = std::move(onRelease),
            onDrift = std::move(onDrift)](const platform::TouchEvent& event) {
        const auto context = scene.lock();
        if (!context || context->cleaned()) {
            return true;
        }
        platform::Stage& stage = context->services().engine.stage();
        switch (event.phase) {
            case platform::TouchPhase::Began:
                if (const auto self = object.lock()) {
                    *holding = true;
                    stage.setFocus(self, event.id);
                }
                break;
            case platform::TouchPhase::Moved:
                // Only sideways distance counts; with a drift of 20, moving from x 100 to 121 lets
                // go, to 120 does not, and vertical movement is ignored. Focus is given up before
                // onDrift so that another object can take it.
                if (*holding && std::fabs(event.x - event.xStart) > drift) {
                    *holding = false;
                    stage.clearFocus(event.id);
                    if (onDrift) {
                        onDrift(event);
                    }
                }
                break;
            // A release after drifting off does nothing, since the flag has been cleared. It is
            // also cleared before the call, so a repeated end cannot fire twice.
            case platform::TouchPhase::Ended:
                if (*holding) {
                    *holding = false;
                    stage.clearFocus(event.id);
                    // A copy: the call may change the scene and drop this handler.
                    const std::function<void()> call = onRelease;
                    call();
                }
                break;
            case platform::TouchPhase::Cancelled:
                *holding = false;
                stage.clearFocus(event.id);
                break;
        }
        return true;
    };
}

// The intro while it runs, else null.
IntroScene* liveIntro(const std::weak_ptr<Scene>& weakScene) {
    // The cast is unchecked, so the weak pointer must come from an IntroScene. The result is a raw
    // pointer to use at once and not to keep, as nothing here holds the scene alive after the
    // return.
    const auto scene = weakScene.lock();
    return scene && !scene->retired() ? static_cast<IntroScene*>(scene.get()) : nullptr;
}

std::shared_ptr<StageObject> stageObject(const Bins::Bin& bin, std::string_view id) {
    const auto found = bin.find(id);
    return found == bin.end() ? nullptr : std::dynamic_pointer_cast<StageObject>(found->second);
}

}  // namespace

// Start position of the sign row by player count: 0 for none or one, -300 for two, -600 for three
// or more.
float signRowOffset(std::size_t players) {
    if (players >= 3) {
        return -600;
    }
    return players == 2 ? -300 : 0;
}

// The name dialog reaches the keyboard through this; it does nothing once the keyboard is gone.
class IntroScene::KeyboardLink : public InputKeyboard {
  public:
    explicit KeyboardLink(std::weak_ptr<Keyboard> keyboard) : keyboard_(std::move(keyboard)) {}
    void registerInput(const platform::DisplayObjectPtr& target,
                       const std::shared_ptr<platform::Text>& text) override {
        if (const auto k = keyboard_.lock()) {
            k->registerInput(target, text);
        }
    }
    void hide() override {
        if (const auto k = keyboard_.lock()) {
            k->hide();
        }
    }

  private:
    std::weak_ptr<Keyboard> keyboard_;
};

IntroScene::IntroScene(SceneContext& context) : Scene(context) {
    makeObjects("intro");
    director_ = TimelinePlayer::create(*this);
    const Globals& g = services().globals;
    std::weak_ptr<Sounds> sounds;
    // `this->` is needed because the local weak pointer hides the member function. Without a full
    // sounds object the pointer stays empty and the keys tap silently.
    if (auto* full = dynamic_cast<Sounds*>(&this->sounds())) {
        sounds = full->weak_from_this();
    }
    KeyboardDef def{.width = static_cast<float>(g.Width_),
                    .height = static_cast<float>(g.Height_),
                    .totalHeight = static_cast<float>(g.THeight_),
                    .contentHeight = static_cast<float>(config::kContentHeight),
                    .tapSound = [sounds] {
                        if (const auto s = sounds.lock()) {
                            s->playEffect("keytap.wav", true);
                        }
                    }};
    keyboard_ = Keyboard::create(services().engine, *bins().displaygroup(), std::move(def));
    keyboardLink_ = std::make_unique<KeyboardLink>(keyboard_);
}

IntroScene::~IntroScene() = default;

InputKeyboard* IntroScene::keyboard() {
    return keyboard_ ? keyboardLink_.get() : nullptr;
}

void IntroScene::load() {
    unpause();
    bins().makeBin("players");
    // The stage has to be loaded before loadPlayers, which searches the bins for its objects, and
    // before play.
    director_->load(kStage);
    if (const auto logo = objects()->actors ? objects()->actors->find("logo") : nullptr) {
        transforms().loadInstance(*logo, 680, 138);
    }
    if (const auto slider =
            objects()->background ? objects()->background->find("game_back") : nullptr) {
        sidebar_ = transforms().loadInstance(*slider, 0, 0);
    }
    loadPlayers();
    director_->play();
    if (auto* full = dynamic_cast<Sounds*>(&sounds())) {
        full->playMusic(kMusic);
    }
    // Frame calls are registered last, when the stage, signs and director are ready for runGame.
    registerRuntime();
}

void IntroScene::loadPlayers() {
    SceneContext& context = parent();
    const std::weak_ptr<SceneContext> weakContext = context.weak_from_this();
    const std::weak_ptr<Scene> weakScene = weak_from_this();
    // Looks the scene up afresh at each touch, so a handler that outlives the scene gets null.
    const auto self = [weakScene] { return liveIntro(weakScene); };
    // The figure stands for the last player used. selectPlayer checks the id, so a database
    // without that player leaves the intro as it is.
    if (const auto figure = stageObject(bins().bin("spines"), kFigure); figure && figure->image) {
        figure->image->onTouch = holdHandler(weakContext, figure->image, kSignDrift, [self] {
            if (IntroScene* scene = self()) {
                scene->selectPlayer(scene->services().database.getLastPlayerId());
            }
        });
    } else {
        platform::logLine("The intro stage has no figure " + std::string(kFigure));
    }

    buildSignRow();

    const Bins::Bin& images = bins().instancenames("image");
    if (const auto add = stageObject(images, kAddPlayer); add && add->image) {
        add->image->onTouch = holdHandler(weakContext, add->image, kSignDrift, [self] {
            if (IntroScene* scene = self()) {
                scene->openAddPlayer();
            }
        });
    } else {
        platform::logLine("The intro stage has no add-player button " + std::string(kAddPlayer));
    }
    if (const auto parents = stageObject(images, kParents); parents && parents->image) {
        parents->image->onTouch = holdHandler(weakContext, parents->image, kParentsDrift, [self] {
            if (IntroScene* scene = self()) {
                scene->openParentGate();
            }
        });
    } else {
        platform::logLine("The intro stage has no parents' button " + std::string(kParents));
    }
}

void IntroScene::buildSignRow() {
    const std::weak_ptr<SceneContext> weakContext = parent().weak_from_this();
    const std::weak_ptr<Scene> weakScene = weak_from_this();
    const auto self = [weakScene] { return liveIntro(weakScene); };
    platform::Engine& engine = services().engine;
    const Globals& g = services().globals;
    Sqlclass& database = services().database;

    const auto width = static_cast<float>(g.Width_);
    // The row of player signs, the bins' scroll view "PlayerScroll", placed by its top-left corner.
    scroll_ = bins().makeScrollGroup(kRowName, width, kRowHeight, {.novertscroll = true});
    if (!scroll_) {
        return;
    }
    scroll_->x = 0;
    // Turns the row's centre line into the top edge the scroll view is placed by.
    scroll_->y = kRowY - kRowHeight / 2;
    scroll_->alpha = 0;

    const PrototypePtr signs =
        objects()->actors ? objects()->actors->find("playerselect") : nullptr;
    const auto rows = database.getResult("select * from player");
    float x = width / 2;
    bool alt = true;
    for (const auto& row : rows) {
        if (!signs) {
            break;
        }
        const auto nameField = row.find("name");
        const std::string name =
            nameField != row.end() && nameField->is_string() ? nameField->get<std::string>() : "";
        const auto idField = row.find("id");
        // A missing or non-integer id becomes 0, which selectPlayer turns down unless the table
        // has such a player.
        const PlayerId id =
            idField != row.end() && idField->is_number_integer() ? idField->get<PlayerId>() : 0;
        auto sign = std::dynamic_pointer_cast<PlayerSign>(
            transforms().loadInstance(*signs, x, kSignY, {{"text", name}, {"alt", alt}}));
        // A sign that fails to load takes no room and leaves the alternation unchanged.
        if (!sign || !sign->image) {
            continue;
        }
        // Signs may differ in width, so the next position follows from the measured bounds: a sign
        // 200 wide with a gap of, say, 20 moves x by 220.
        x += sign->image->contentBounds().width() + kSignGap;
        sign->playerId = id;
        // Weak because the view holds the sign that holds this handler; a strong pointer would
        // close a cycle.
        const std::weak_ptr<platform::ScrollView> weakScroll = scroll_;
        sign->image->onTouch = holdHandler(
            weakContext, sign->image, kSignDrift,
            [self, id] {
                if (IntroScene* scene = self()) {
                    scene->selectPlayer(id);
                }
            },
            [weakScroll](const platform::TouchEvent& event) {
                if (const auto view = weakScroll.lock()) {
                    // A swipe that began on a sign is passed to the row, which can then scroll
                    // instead of a player being chosen.
                    view->takeFocus(event);
                }
            });
        alt = !alt;
        bins().addToContainer(kRowName, sign->image);
    }
    scroll_->scrollToPosition(signRowOffset(rows.size()), std::nullopt, 0);
    engine.transitions().to(scroll_, {.alpha = 1, .time = kFadeMs});
}

void IntroScene::rebuildSigns() {
    const Bins::Bin shown = bins().bin("players");  // a copy: removing changes the bin
    for (const auto& [id, sign] : shown) {
        bins().removeItem(sign);
    }
    // The signs go before the container they stand in, and both before buildSignRow makes a view
    // under the same name.
    bins().removeContainer(kRowName);
    scroll_.reset();
    buildSignRow();
}

void IntroScene::openAddPlayer() {
    const PrototypePtr dialog =
        objects()->parentbar ? objects()->parentbar->find("popChange") : nullptr;
    if (!dialog) {
        platform::logLine("No name dialog (popChange) in the parents' list; no player added");
        return;
    }
    auto popup = std::dynamic_pointer_cast<PopChange>(transforms().loadInstance(
        *dialog, 0, 0, {{"title", "Add New Player"}, {"text", ""}, {"rid", 0}}));
    if (!popup) {
        return;
    }
    const std::weak_ptr<SceneContext> weakContext = parent().weak_from_this();
    popup->onapproved = [weakContext](std::int64_t, const std::optional<std::string>& text,
                                      const InstancePtr&) {
        const auto context = weakContext.lock();
        if (!context || context->cleaned()) {
            return;
        }
        // Missing text is stored as an empty name. Reloading the intro then reads the player table
        // again, which is how the new sign appears.
        context->services().database.addPlayer(text.value_or(""));
        context->director().changeScene("scenes.intro");
    };
}

void IntroScene::openParentGate() {
    const PrototypePtr gate =
        objects()->background ? objects()->background->find("parentlock") : nullptr;
    if (!gate) {
        return;
    }
    auto lock = std::dynamic_pointer_cast<ParentLock>(transforms().loadInstance(*gate, 0, 0));
    if (!lock) {
        return;
    }
    const std::weak_ptr<Scene> weakScene = weak_from_this();
    lock->okFunction = [weakScene](const InstancePtr&) {
        IntroScene* scene = liveIntro(weakScene);
        if (!scene) {
            return;
        }
        IntroScene& intro = *scene;
        if (const auto slider = intro.sidebar(); slider && slider->image) {
            // The slider stays hidden while the parents' bar is open; closeParents shows it again.
            slider->image->isVisible = false;
        }
        const PrototypePtr bar =
            intro.objects()->parentbar ? intro.objects()->parentbar->find("parentBar") : nullptr;
        if (!bar) {
            platform::logLine("No parents' bar (parentBar) in the parents' list; nothing opens");
            return;
        }
        intro.parentbar_ = intro.transforms().loadInstance(*bar, 0, 0);
    };
}

void IntroScene::closeParents() {
    if (const auto bar = parentbar()) {
        if (services().globals.g_sightinstance.lock() == bar) {
            removeSubEvents(services().globals, bins());
        } else {
            bins().removeItem(bar);
        }
        bins().removeContainer(kParentScroll);
    }
    parentbar_.reset();
    if (const auto slider = sidebar(); slider && slider->image) {
        slider->image->isVisible = true;
    }
    // The player table is read again, so changes made to it while the bar was open show in the
    // row.
    rebuildSigns();
}

bool IntroScene::closeTopLayer() {
    // The topmost layer was made last: its id, a decimal number from g_id, is the largest.
    const auto newest = [](const Bins::Bin& bin) -> InstancePtr {
        InstancePtr top;
        for (const auto& [id, instance] : bin) {
            // Comparing length before text orders the ids as numbers: "9" ranks below "10", which
            // plain text order would reverse.
            if (!top || std::pair(id.size(), id) > std::pair(top->id.size(), top->id)) {
                top = instance;
            }
        }
        return top;
    };
    // Layers close from the top down: name dialog, then gate, then parents' bar. True tells the
    // caller that a layer was dealt with.
    if (const auto dialog =
            std::dynamic_pointer_cast<PopChange>(newest(bins().instancenames("popup")))) {
        dialog->deny();
        return true;
    }
    if (const auto gate = newest(bins().instancenames("parentlock"))) {
        bins().removeItem(gate);
        return true;
    }
    if (parentbar()) {
        closeParents();
        return true;
    }
    return false;
}

void IntroScene::selectPlayer(PlayerId id) {
    // Once a player is chosen the stage is Leaving, so further touches cannot load a second player
    // or restart the exit.
    if (stage != static_cast<int>(Step::Choosing)) {
        return;
    }
    const std::vector<PlayerId> players = services().database.getPlayerId();
    if (std::find(players.begin(), players.end(), id) == players.end()) {
        platform::logLine("No player " + std::to_string(id) + " to choose; the intro stays");
        return;
    }
    director_->pause();
    services().engine.audio().resume();
    services().database.loadPlayer(id);
    stage = static_cast<int>(Step::Leaving);
    leave();
}

void IntroScene::leave() {
    platform::Transitions& transitions = services().engine.transitions();
    const std::weak_ptr<Scene> weakScene = weak_from_this();
    const auto toMenu = [weakScene](const platform::DisplayObjectPtr&) {
        const auto scene = weakScene.lock();
        if (scene && !scene->retired()) {
            scene->parent().director().changeScene("scenes.menu");
        }
    };
    const Bins::Bin& spines = bins().bin("spines");
    const auto figure = stageObject(spines, kFigure);
    if (figure && figure->image) {
        if (Spine* skeleton = figure->figure()) {
            skeleton->pause = false;
            skeleton->setAnimation("forward", true);
        }
        // The end of this movement opens the menu, so its time sets how long the exit takes.
        transitions.to(figure->image, {.x = 3000, .time = kLeaveMs, .onComplete = toMenu});
    } else {
        // Without the figure the level map still opens when it would have.
        transitions.to(nullptr, {.time = kLeaveMs, .onComplete = toMenu});
    }
    // Runs beside the exit and ends at 2000 ms, 500 of delay plus 1500 of motion; the scene change
    // does not wait for it.
    if (const auto swimmer = stageObject(spines, kSwimmer); swimmer && swimmer->image) {
        if (Spine* skeleton = swimmer->figure()) {
            skeleton->pause = false;
            skeleton->setAnimation("happyswim", true);
        }
        transitions.to(swimmer->image,
                       {.x = 300, .y = 1400, .rotation = -40, .time = 1500, .delay = 500});
    }
}

void IntroScene::runGame() {
    // clean resets the director, hence the null test; a stopped timeline is not stepped.
    if (director_ && director_->playing != TimelinePlayer::Stopped) {
        director_->runtime();
    }
}

void IntroScene::gameOver() {
    parent().director().changeScene("scenes.menu");
}

void IntroScene::clean() {
    if (keyboard_) {
        keyboard_->clean();
    }
    if (director_) {
        // The stage is unloaded while the director still exists, and the intro's own pieces are
        // released before Scene::clean.
        director_->unload();
        director_->clean();
        director_.reset();
    }
    scroll_.reset();
    Scene::clean();
}

}  // namespace app
