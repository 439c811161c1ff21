// The parents' area: the object list "objects.actors.parentbar" with the bar across the top of
// the screen (four tabs and a close button over a catcher that swallows every touch beneath),
// the panel it shows below it (players, settings, info, contactus, credits) and the confirm and
// name dialog (popChange). While the bar is open it is the registered overlay, so the back key
// closes it; the close button closes it and rebuilds the intro.
#pragma once

#include <memory>
#include <string>

#include "logic/object_list.hpp"
#include "objects/list_registry.hpp"

namespace app {

class SceneContext;

inline constexpr const char* kParentBarListName = "objects.actors.parentbar";

// The bar instance. Its one attached instance is the panel shown now.
class ParentBar : public Instance {
  public:
    using Instance::Instance;
    // Replaces the panel by a fresh one made by the list's factory of that name ("players",
    // "settings", "info", "contactus", "credits"); the scroll view "parentscroll" goes with the
    // old panel. Nothing once the bar has been removed or its scene has gone.
    void changeTab(const std::string& tab);
    // False once the bins have removed the bar.
    bool isOpen() const { return image != nullptr; }

    std::weak_ptr<SceneContext> parent;  // the scene the bar was opened in
};

// No options. Bin "background", "displaylevel2"; registers itself as the overlay and opens the
// players panel.
class ParentBarPrototype : public Prototype {
  public:
    ParentBarPrototype() : Prototype("parentBar") { displaylevel = "displaylevel2"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// The list, which also remembers the bar last opened in its scene: the panels refresh
// themselves through it.
class ParentBarList : public ObjectList {
  public:
    explicit ParentBarList(Scene& scene);
    // The bar last opened in this scene while it is still open, else null.
    std::shared_ptr<ParentBar> openBar() const;
    std::weak_ptr<ParentBar> bar;
};

// The scene's parents' list, or null when its objects record has none of this kind.
ParentBarList* parentBarListOf(SceneContext& scene);

std::shared_ptr<ObjectList> makeParentBarList(Scene& scene);
void registerParentBarList(ObjectListRegistry& registry);

}  // namespace app
