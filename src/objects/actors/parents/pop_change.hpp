// The confirm and name dialog ("popChange"): a dimmed screen with a box that shows a title and
// either a text field edited with the scene's on-screen keyboard (input mode) or a fixed text
// (confirm mode), and a tick (approve) and a cross (deny). Only the tick calls onapproved, once;
// both hide the keyboard and close the dialog. Nothing beneath the dialog takes a touch while
// it is open.
//
// Options: "title" (default "title"), "text" (""), "noinput" (false: input mode), "rid" and
// "srid" (0). The callback and the value handed back with it are set on the instance after
// loadInstance, or given to openPopChange.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "logic/instance.hpp"
#include "platform/display/text.hpp"

namespace app {

class SceneContext;

class PopChange : public Instance {
  public:
    using Instance::Instance;
    // rid, the typed text (none in confirm mode), addtarget (null when none was given).
    using Approved = std::function<void(std::int64_t rid, const std::optional<std::string>& text,
                                        const InstancePtr& addtarget)>;

    std::string title = "title";
    std::string text;
    bool noinput = false;
    std::int64_t rid = 0;
    std::int64_t srid = 0;  // accepted, handed to nobody
    Approved onapproved;
    // Handed back as it was given, even when the bins have removed it meanwhile.
    InstancePtr addtarget;
    // The field's text in input mode; null in confirm mode.
    std::shared_ptr<platform::Text> input;
    std::shared_ptr<platform::DisplayObject> inputBox;
    std::weak_ptr<SceneContext> parent;

    // The tick's and the cross's actions, as a completed touch on them runs them.
    void approve();
    void deny();
};

// Instance name "popup". Bin "actors", "displaylevel1".
class PopChangePrototype : public Prototype {
  public:
    PopChangePrototype() : Prototype("popChange") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Opens the dialog of the scene's parents' list with the options, the callback and the value
// handed back to it. Null when the scene has no such list or is over.
std::shared_ptr<PopChange> openPopChange(SceneContext& scene, const Options& options,
                                         PopChange::Approved onapproved,
                                         const InstancePtr& addtarget = nullptr);

}  // namespace app
