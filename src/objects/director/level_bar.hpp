// The editor's layer bar (`levelBar`): a panel along the right edge with a row per stage display
// level 2 to 7, a toggle that hides or shows the level and one that locks it against touches
// (green: shown, unlocked; red: hidden, locked). Its tab slides it out and back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/director/create.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"

namespace app {

class LevelBar : public Widget {
  public:
    using Widget::Widget;

    struct Toggle {
        std::string name;  // "displaylevel<n>"
        bool toggled = true;
        std::shared_ptr<platform::RectShape> shape;
    };

    void toggle();
    void displaytouch(Toggle& row);
    void lockedtouch(Toggle& row);

    double width = 0;
    std::shared_ptr<platform::Group> group;
    std::vector<Toggle> displays;  // visibility toggles, levels 2..7
    std::vector<Toggle> locks;
};

std::shared_ptr<Prototype> makeLevelBarPrototype(std::shared_ptr<WidgetLink> link);

}  // namespace app
