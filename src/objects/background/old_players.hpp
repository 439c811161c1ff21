// The player pieces of the earlier screens: "playerselection" (the loaded player's name; a tap
// confirms the player, the players icon opens the list), "playerlist" (every player in a
// scrolling list: a name chooses that player; adding, renaming and deleting each wait behind five
// more taps on their button) and "popChange" (a yes/no dialog with a title, either with a text
// field for a name or showing a text to confirm).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "logic/function_factory.hpp"
#include "objects/weapons/game_object.hpp"
#include "platform/widgets/text_field.hpp"

namespace app {

class Oldlist;

// No options; it centres itself. "displaylevel1", no bin.
class OldPlayerSelection : public FunctionRecord, public GameObjectFields {
  public:
    OldPlayerSelection();
    void loadimage(SceneContext& scene) override;

    std::weak_ptr<SceneContext> parent;
    std::string menutitle;  // empty: no frame shows it
    platform::DisplayObjectPtr panel;
    platform::DisplayObjectPtr nameText;
    platform::DisplayObjectPtr icon;
    TableListener touchlogic;        // says a touched text; no object uses it
    platform::TouchHandler notouch;  // consumes a touch; no object uses it
};

// No options. "displaylevel1", no bin; its rows stand in the scroll view "PlayerScroll".
class OldPlayerList : public FunctionRecord, public GameObjectFields {
  public:
    OldPlayerList();
    void loadimage(SceneContext& scene) override;

    std::weak_ptr<SceneContext> parent;
    std::string menutitle = "Player List";
    float lasty = 0;  // top of the next row
    // Taps counted by each gated button (by its index among the pieces), absent before the first.
    std::map<std::size_t, int> touches;
    TableListener touchlogic;
};

// Options: title ("title"), text (""), noinput (false), id (0). The callback and its target are
// set on the record after loadInstance. Bin "actors", "displaylevel1".
class OldPopChange : public FunctionRecord, public GameObjectFields {
  public:
    using Approved = std::function<void(std::int64_t rid, const std::string& text,
                                        const InstancePtr& addtarget)>;
    OldPopChange();
    void loadimage(SceneContext& scene) override;
    // What a completed touch on approve, on deny and on the overlay does.
    void approve();
    void close();

    std::string title = "title";
    std::string text;
    bool noinput = false;
    std::int64_t rid = 0;
    Approved onapproved;
    InstancePtr addtarget;
    std::shared_ptr<platform::TextField> field;  // null in confirm mode
    std::weak_ptr<SceneContext> parent;
};

inline constexpr const char* kPlayerScroll = "PlayerScroll";

void addOldPlayers(Oldlist& list);

}  // namespace app
