// The level map's actors (the object list "objects.actors.menu"): the pieces of a column (game
// icon, header, lighthouse), the wave strip, the boat, the player badge, and two unused pieces
// (a wave tile and a star-total boat). Every map piece goes into the map's scroll view
// "menuscroll"; the icons and headers are its controls: a released tap acts, a sideways drag of
// more than 80 units hands the touch to the scroll view instead.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "globals.hpp"
#include "logic/instance.hpp"
#include "logic/object_list.hpp"
#include "objects/list_registry.hpp"
#include "platform/display/display_object.hpp"
#include "platform/display/sheet.hpp"

namespace platform {
class ScrollView;
}

namespace app {

class SceneContext;
class Spine;

inline constexpr const char* kMenuActorsName = "objects.actors.menu";
inline constexpr const char* kMenuScroll = "menuscroll";
// A touch that moves further than this sideways scrolls the map instead of acting.
inline constexpr float kHandOverDistance = 80;

inline constexpr const char* kLockedTitle = "Complete Previous Level";
inline constexpr const char* kLockedMessage =
    "You need to get 1 star on the previous level to play this level.\n\n(You can unlock all in "
    "the parents tab)";

// What the pieces of one map share: the delay at which the next unlock flash starts (absent
// until the first icon is built). It lives as long as the list, i.e. one scene.
struct MenuShared {
    std::optional<double> unlockdelay;
};

class MenuActors : public ObjectList {
  public:
    explicit MenuActors(Scene& parent);
    std::shared_ptr<MenuShared> shared = std::make_shared<MenuShared>();
};

// A game icon.
class GameSelect : public Instance {
  public:
    using Instance::Instance;
    int stage = 1;
    int game = 1;
    std::vector<std::string> text;
    bool unlocked = false;
    bool flashed = false;   // it had a mark in the unlock queue
    double flashdelay = 0;  // ms from the map's build to the start of its flash
};

// A column header.
class MenuHeader : public Instance {
  public:
    using Instance::Instance;
    int stage = 1;
    std::vector<std::string> text;
};

// A column's lighthouse. Its prototype carries a touch handler that no lighthouse attaches.
class MenuLighthouse : public Instance {
  public:
    using Instance::Instance;
    int game = 1;
};

// The lighthouse's unused touch logic: a released tap changes to "scenes.game" followed by the
// lighthouse's game.
platform::TouchHandler lighthouseTouchlogic(SceneContext& scene,
                                            const std::shared_ptr<MenuLighthouse>& lighthouse);

// The skeletal boat.
class MenuBoat : public Instance {
  public:
    using Instance::Instance;
    std::shared_ptr<Spine> figure;
};

// The player badge.
class PlayerBadge : public Instance {
  public:
    using Instance::Instance;
    std::string text;
};

// Frame rules of the pieces, 1-based.
// The lighthouse (and star boat) frame of a star total: 0-2, 3-4, 5-6, 7-8, 9-11, 12 and up.
int lighthouseFrame(int stars);
// The icon sequence of game N lists the sheet frames 5N, 5N-4, ..., 5N-1: locked first.
std::vector<int> iconSequenceFrames(int game);
// The frame of an icon's sequence: 1 when locked, else stars + 2.
int iconFrame(int stars, bool unlocked);
// The letter with its first character in upper case ("ch" -> "Ch").
std::string capitalForm(std::string letter);

// The option "text": a list of letters, or a single text taken as a list of one.
std::vector<std::string> lettersOption(const Options& options);
// Removes the mark (stage, key, game) of the unlock queue; true when it was there.
bool takeUnlockMark(UnlockQueue& queue, int stage, const std::string& key, int game);
// The sprite of a sheet module, or null with a log line when the sheet is missing.
std::shared_ptr<platform::Sprite> sheetSprite(SceneContext& scene, const char* module,
                                              std::vector<platform::SpriteSequence> sequences);
// Scaled uniformly by the larger factor so that it covers the box.
void coverBox(platform::DisplayObject& object, double boxWidth, double boxHeight);
// An open icon's tap: the selection (stage, letters, game), the letter introduction, then the
// player's stored stage.
void openGame(const std::weak_ptr<SceneContext>& weakScene, int stage, int game,
              const std::vector<std::string>& letters);
// A header's tap: the selection (stage, letters) and the letter introduction alone.
void openIntroOnly(const std::weak_ptr<SceneContext>& weakScene, int stage,
                   const std::vector<std::string>& letters);
// The unlock flash of an icon starting `delay` ms from now; returns the next icon's delay.
double flashUnlock(SceneContext& scene, const std::shared_ptr<platform::Sprite>& sprite,
                   double delay);

// Press, drag and release of the map's controls: "began" takes the focus and dims the object to
// 0.8; a move more than kHandOverDistance sideways from the start undims it and hands the touch
// to the map's scroll view; "ended" or "cancelled" of a touch not handed over runs `action`,
// releases the focus and undims. Phases of a touch that did not begin on the object are ignored.
platform::TouchHandler menuPieceTouch(const std::weak_ptr<SceneContext>& scene,
                                      const platform::DisplayObjectWeak& object,
                                      std::function<void()> action);

// A fresh list for the scene.
std::shared_ptr<ObjectList> makeMenuActors(Scene& scene);

}  // namespace app
