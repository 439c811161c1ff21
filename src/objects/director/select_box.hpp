// The editor's drop-down list (`uiSelectBox`): a white box with a caption that opens a column of
// option rows over a full-screen dismiss box; a chosen row becomes the caption and is reported
// with its key and text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objects/director/create.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

namespace app {

class SelectBox : public Widget {
  public:
    using Widget::Widget;
    // Called with the chosen option's key and text.
    using Selected = std::function<void(int key, const std::string& text)>;

    struct Row {
        int textid = 0;
        std::string text;
        std::shared_ptr<platform::RectShape> row;
        std::shared_ptr<platform::Text> label;
    };

    void open();
    void close();
    void choose(const Row& row);
    bool isOpen() const { return dismissbox && dismissbox->isVisible; }

    std::string text = "default";
    double width = 150;
    double height = 30;
    std::vector<std::pair<int, std::string>> options;
    Selected selected;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Text> textobject;
    std::shared_ptr<platform::RectShape> dismissbox;
    std::vector<Row> itemoptions;
};

// Options: text, width, height, options (a list of texts, keyed 1, 2, ... in order).
std::shared_ptr<Prototype> makeSelectBoxPrototype(std::shared_ptr<WidgetLink> link);

// Makes a select box at (x, y) whose choices go to `selected`.
std::shared_ptr<SelectBox> makeSelectBox(SceneContext& scene, const ObjectList& widgets, double x,
                                         double y, const Options& options,
                                         SelectBox::Selected selected);

}  // namespace app
