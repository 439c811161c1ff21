// The earlier screen-piece list "objects.background.Oldlist": function-style factories of the
// earlier screens (backdrops, sparkle, cross, back slider and back tab, side menu, mask) and the
// list's own operations: the second-element damage check and the frame of its parents' panels.
// A scene that uses it puts it in the background entry of its objects record, where the pieces
// of these screens look for each other.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "logic/function_factory.hpp"
#include "logic/object_list.hpp"
#include "objects/list_registry.hpp"
#include "platform/core/geometry.hpp"

namespace app {

inline constexpr std::string_view kOldlistName = "objects.background.Oldlist";

// A panel on the list's frame (settings, credits, contact, information): the fields the frame
// reads (menutitle, blocktouch) and those it sets.
class OldPanel : public FunctionRecord {
  public:
    using FunctionRecord::FunctionRecord;

    std::string menutitle;
    std::function<void()> blocktouch;  // closes the panel; run when a touch on the frame ends
    platform::Color strokecolor{};
    platform::Color fillcolor{};
    platform::DisplayObjectPtr headicon;
    platform::DisplayObjectPtr halo;
    double xside = 0;  // top-left corner of the content area
    double yside = 0;
    double menuscreenwidth = 0;  // the body box
    double menuscreenheight = 0;
};

class Oldlist : public ObjectList {
  public:
    // The scene is the parent whose bins, sounds and objects every factory reaches.
    explicit Oldlist(Scene& parent);

    // Subtracts the second element of every pending (source, amount) entry from the shield and
    // removes the instance when the shield ends at exactly 0.
    void checkDamage(const InstancePtr& instance) const;

    // Builds the panel frame on `panel` (backdrop as its image, title bar, title, "X", body
    // box, head icon and halo kept apart) and registers nothing.
    static OldPanel& buildMenuBasics(SceneContext& scene, OldPanel& panel);
};

// The overlay registration of the list's panels: `panel` becomes the open overlay and the music
// drops to 0.03; closing clears the registration and, with `restoreMusic`, brings the music back
// to the stored volume.
void openOverlay(SceneContext& scene, const InstancePtr& panel);
void closeOverlay(SceneContext& scene, bool restoreMusic);

// Makes a function-style piece of the scene's background list (where a scene using this list puts
// it) at (x, y); null, with a log line, when that list has no such factory.
InstancePtr loadBackgroundPiece(SceneContext& scene, std::string_view factory, double x, double y,
                                const Options& options = Options::object());

// The list with all its factories, for the background entry of a scene's objects record.
std::shared_ptr<Oldlist> makeOldlist(Scene& scene);
void registerOldlist(ObjectListRegistry& registry);

}  // namespace app
