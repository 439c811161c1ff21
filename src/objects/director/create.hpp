// The stage editor's widget module (the object list "objects.director.create"): prototype
// factories of the editor's panels and labels, which act only by calling the editor host the
// module was made for. The host makes the list and hands itself over (`parent`).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "logic/instance.hpp"
#include "logic/object_list.hpp"
#include "platform/display/stage.hpp"

namespace app {

class StageEditor;
class Scene;
class SceneContext;

// The host as every factory of the list reaches it: weakly, since the scene owns both.
struct WidgetLink {
    std::weak_ptr<StageEditor> parent;
};

class EditorWidgets : public ObjectList {
  public:
    EditorWidgets(Scene& scene, std::shared_ptr<WidgetLink> link);
    std::shared_ptr<WidgetLink> link;
};

// A widget instance: knows its host.
class Widget : public Instance {
  public:
    Widget(const InstanceSeed& seed, std::string name, std::weak_ptr<StageEditor> host)
        : Instance(seed, std::move(name)), host(std::move(host)) {}
    std::weak_ptr<StageEditor> host;
};

// A left-edge panel built for the selected object, which the host refreshes when the object
// changes.
class SelectionPanel : public Widget {
  public:
    using Widget::Widget;
    virtual void refresh() = 0;
};

// A factory of the list; `build` makes the widget's display objects and files it.
class WidgetPrototype : public Prototype {
  public:
    // `factory` names the factory in the list, `instanceName` the instances it makes.
    WidgetPrototype(std::string factory, std::string instanceName, std::shared_ptr<WidgetLink> link)
        : Prototype(std::move(factory)),
          instanceName(std::move(instanceName)),
          link(std::move(link)) {}
    std::string instanceName;
    std::shared_ptr<WidgetLink> link;
};

// A handler that takes the touch focus on "began", consumes every phase and runs `act` on
// "ended", and also on "cancelled" when `actOnCancel`. The object is held weakly.
platform::TouchHandler releaseHandler(platform::Stage& stage,
                                      const platform::DisplayObjectPtr& object, bool actOnCancel,
                                      std::function<void()> act);

// The same for an action that needs the release point; a cancelled touch does nothing.
platform::TouchHandler releaseAt(platform::Stage& stage, const platform::DisplayObjectPtr& object,
                                 std::function<void(const platform::TouchEvent&)> act);

// Files a widget in bin "navbar" and puts its image (and subimages) on "displaylevel1".
void fileWidget(SceneContext& scene, const InstancePtr& widget, bool subimages = false);

// "new" of the module: the factories, linked to `host`.
std::shared_ptr<EditorWidgets> makeEditorWidgets(Scene& scene, std::weak_ptr<StageEditor> host);

}  // namespace app
