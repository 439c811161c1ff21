// The editor's sequence table (`sequenceModifier`): over a backdrop that swallows every touch, a
// row of fields (name, frames, time, loops, loop direction) per named sequence of the selected
// sprite's sheet. Each keystroke rewrites the sheet's list in the stage; the close tab rebuilds
// every object of that sheet, removes the table and ends the selection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/director/create.hpp"
#include "objects/director/field_column.hpp"
#include "platform/display/group.hpp"

namespace app {

class SequenceTable : public Widget {
  public:
    using Widget::Widget;

    struct Inputs {
        std::shared_ptr<platform::TextField> name, frames, time, loop, loopdirection;
    };

    void updateTarget();
    void close();

    std::string path;  // the sheet's texture
    std::vector<Inputs> inputs;
    std::shared_ptr<platform::Group> group;
};

std::shared_ptr<Prototype> makeSequenceTablePrototype(std::shared_ptr<WidgetLink> link);

}  // namespace app
