// The editor's detail panel (`detailBar`) along the left edge: fields for the selected object's
// setup position, scale, rotation, alpha and display level (and a sprite's frame and sequence),
// handed to the host's setItemPosition on every finished edit, and "DELETE".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "objects/director/create.hpp"
#include "objects/director/field_column.hpp"
#include "platform/display/group.hpp"
#include "platform/widgets/text_field.hpp"

namespace app {

class DetailBar : public SelectionPanel {
  public:
    using SelectionPanel::SelectionPanel;

    void toggle();
    // Sends the fields to the host's setItemPosition (needs a selection).
    void updateTarget();
    // The fields show the selected object's current values.
    void refresh() override;

    double width = 0;
    bool sprite = false;
    std::shared_ptr<platform::Group> group;
    FieldMap fields;
};

std::shared_ptr<Prototype> makeDetailBarPrototype(std::shared_ptr<WidgetLink> link);

}  // namespace app
