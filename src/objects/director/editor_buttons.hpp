// The editor's small widgets: the "Undo"/"Redo", "SAVE" and "SETUP" labels, which only call the
// host, and the selection outline (`selectBox`), a yellow frame that follows the selected stage
// object every frame with the size the object had when the outline was made.
#pragma once

#include <memory>
#include <vector>

#include "objects/director/create.hpp"
#include "platform/core/geometry.hpp"

namespace app {

class SelectionOutline : public Widget {
  public:
    using Widget::Widget;
    void logic() override;
    std::weak_ptr<Instance> selected;
    platform::Point offset;  // of the content's centre from the object's position, in content
};

// undoRedo, saveButton, toggleMode and selectBox.
std::vector<std::shared_ptr<Prototype>> makeEditorButtonPrototypes(
    std::shared_ptr<WidgetLink> link);

}  // namespace app
