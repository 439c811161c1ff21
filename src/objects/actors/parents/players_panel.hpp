// The players panel of the parents' area: a scrolling list with one row per player (the name,
// a delete button and an edit button). Delete asks for confirmation and refuses to remove the
// last player; edit asks for a new name. After either, the player with the lowest id (delete)
// is loaded and the panel is built again from the database.
#pragma once

#include <memory>
#include <string>

#include "globals.hpp"
#include "logic/instance.hpp"
#include "objects/actors/parents/panel_area.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/scroll_view.hpp"

namespace app {

class SceneContext;

class PlayersPanel : public Instance {
  public:
    using Instance::Instance;
    // Appends one row for the player at the next free place of the list.
    void createplayerbox(PlayerId id, const std::string& playerName);

    double menuscreenwidth = 0;
    double menuscreenheight = 0;
    float lasty = 0;  // top edge of the next row in the list's content
    PanelScroll scroll;
    std::weak_ptr<SceneContext> parent;
};

// A button's vertical move beyond 10 units hands its touch to the list, which scrolls.
void handOverWhenDragged(const std::weak_ptr<platform::ScrollView>& view,
                         const platform::ButtonEvent& event);

// The name shown on a player's row: its first 30 characters.
std::string rowLabel(const std::string& playerName);

// What approving a dialog of the panel does; `addtarget` null does nothing.
void deleteApproved(SceneContext& scene, std::int64_t rid, const InstancePtr& addtarget);
void editApproved(SceneContext& scene, std::int64_t rid, const std::optional<std::string>& text,
                  const InstancePtr& addtarget);

// Instance name "players". Bin "background", "displaylevel1".
class PlayersPanelPrototype : public Prototype {
  public:
    PlayersPanelPrototype() : Prototype("players") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
