// The editor's keyframe panel (`eventBar`) along the left edge: a start time and duration and
// the fields of the selected object's kind. Editing a field poses the live object (or fills an
// effect's or sound's details) at once; "SAVE" keys the pose as an event through the host's
// addEvent, "DELETE" drops the object's event at the start time through removeEvent.
#pragma once

#include <memory>

#include "logic/director_object.hpp"
#include "objects/director/create.hpp"
#include "objects/director/field_column.hpp"
#include "platform/display/group.hpp"

namespace app {

class KeyframeBar : public SelectionPanel {
  public:
    using SelectionPanel::SelectionPanel;

    void toggle();
    void updateTarget();
    void refresh() override;
    void savetouch();
    void deletetouch();

    double width = 0;
    StageKind kind = StageKind::Other;
    std::shared_ptr<platform::Group> group;
    FieldMap fields;
};

std::shared_ptr<Prototype> makeKeyframeBarPrototype(std::shared_ptr<WidgetLink> link);

}  // namespace app
