/*
 * Builds a drop-down from a frame, its text, a screen-wide dismiss area and one row per option.
 * All shapes exist from the start, and open() and close() merely switch their visibility. Touching
 * a row runs choose(), which updates the text, calls `selected` and closes the list; touching the
 * dismiss area closes it without a choice. makeSelectBox() is the way in for other code and puts
 * the caller's callback in place after construction.
 */
#include "objects/director/select_box.hpp"

#include "globals.hpp"
#include "logic/transforms.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/font_names.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

class SelectBoxPrototype : public WidgetPrototype {
  public:
    explicit SelectBoxPrototype(std::shared_ptr<WidgetLink> link)
        : WidgetPrototype("uiSelectBox", "selectbox", std::move(link)) {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto box = std::make_shared<SelectBox>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        // Text, sizes and options have to be in place before build(), which reads them to lay out
        // the shapes.
        box->text = option<std::string>(options, "text", box->text);
        box->width = option<double>(options, "width", box->width);
        box->height = option<double>(options, "height", box->height);
        const auto list = options.find("options");
        if (list != options.end() && list->is_array()) {
            int key = 0;
            for (const auto& item : *list) {
                // Counted before the type check, so a key is the item's position from 1 even when
                // others are skipped: ["a", 5, "b"] gives keys 1 and 3. An empty array gives no
                // rows; a missing or non-array value gives the two defaults.
                ++key;
                if (item.is_string()) {
                    box->options.emplace_back(key, item.get<std::string>());
                }
            }
        } else {
            box->options = {{1, "option1"}, {2, "option2"}};
        }
        box->selected = [](int key, const std::string& text) {
            platform::logLine(std::to_string(key) + ": " + text);
        };
        build(scene, *box);
        fileWidget(scene, box);
        return box;
    }

  private:
    static void build(SceneContext& scene, SelectBox& box) {
        platform::Display& display = engineOf(scene).display();
        const Globals& g = globalsOf(scene);
        platform::Stage& stage = engineOf(scene).stage();
        const auto x = static_cast<float>(box.startx);
        const auto y = static_cast<float>(box.starty);
        const auto w = static_cast<float>(box.width);
        const auto h = static_cast<float>(box.height);
        box.group = display.newGroup();
        box.image = box.group;
        // shared_from_this() needs a box already owned by a shared pointer, so build() can't be
        // called from the constructor. The handlers keep it weak, as the box owns the shapes they
        // hang on.
        const std::weak_ptr<SelectBox> weak =
            std::static_pointer_cast<SelectBox>(box.shared_from_this());

        auto frame = display.newRect(box.group.get(), x, y, w, 1.1f * h);
        frame->setFillColor(1, 1, 1);
        frame->onTouch = releaseHandler(stage, frame, true, [weak] {
            if (const auto self = weak.lock()) {
                self->open();
            }
        });
        box.textobject =
            display.newText(box.group.get(), box.text, x, y, platform::kSystemFont, 0.8f * h);
        box.textobject->setFillColor(0, 0, 0);
        // Made after the frame and before the rows, so it lies over the one and under the others:
        // while the list is open, a touch on the frame closes it and a touch on a row still
        // chooses.
        box.dismissbox = display.newRect(
            box.group.get(), static_cast<float>(g.Width_ / 2), static_cast<float>(g.Height_ / 2),
            static_cast<float>(g.Width_), static_cast<float>(g.Height_));
        box.dismissbox->alpha = 0.01f;
        box.dismissbox->isVisible = false;
        box.dismissbox->onTouch = releaseHandler(stage, box.dismissbox, true, [weak] {
            if (const auto self = weak.lock()) {
                self->close();
            }
        });
        box.subimages = {frame, box.textobject, box.dismissbox};
        // With y = 100 and h = 40 the frame spans 78 to 122, the first row is centred on 144 and
        // spans 124 to 164, and the next is centred on 184.
        float rowY = y + 1.1f * h;
        for (const auto& [key, text] : box.options) {
            SelectBox::Row row{
                key, text, display.newRect(box.group.get(), x, rowY, w, h),
                display.newText(box.group.get(), text, x, rowY, platform::kSystemFont, 0.8f * h)};
            row.row->setFillColor(0.9f, 0.9f, 0.9f);
            row.row->strokeWidth = 1;
            row.label->setFillColor(0, 0, 0);
            row.row->isVisible = row.label->isVisible = false;
            // The handler carries its own key and text, as `row` is moved into the list below. The
            // shapes can be null because choose() reads just those two fields.
            row.row->onTouch = releaseHandler(stage, row.row, true, [weak, key = key, text = text] {
                if (const auto self = weak.lock()) {
                    self->choose({key, text, nullptr, nullptr});
                }
            });
            box.subimages.push_back(row.row);
            box.subimages.push_back(row.label);
            box.itemoptions.push_back(std::move(row));
            rowY += h;
        }
    }
};

}  // namespace

// The group goes to the front of its parent first; otherwise siblings added later would cover the
// open rows.
void SelectBox::open() {
    if (platform::Group* parent = group ? group->parent() : nullptr) {
        parent->toFront(group.get());
    }
    dismissbox->isVisible = true;
    for (const Row& row : itemoptions) {
        row.row->isVisible = row.label->isVisible = true;
    }
}

void SelectBox::close() {
    dismissbox->isVisible = false;
    for (const Row& row : itemoptions) {
        row.row->isVisible = row.label->isVisible = false;
    }
}

// The new text is stored and shown before the callback runs, so the callback already sees the box
// in its new state.
void SelectBox::choose(const Row& row) {
    text = row.text;
    textobject->setText(row.text);
    // The callback may remove this box (a stage switch rebuilds the editor): keep it alive.
    const auto self = shared_from_this();
    if (selected) {
        selected(row.textid, row.text);
    }
    close();
}

std::shared_ptr<Prototype> makeSelectBoxPrototype(std::shared_ptr<WidgetLink> link) {
    return std::make_shared<SelectBoxPrototype>(std::move(link));
}

// Returns null when the list has no such prototype or the loaded instance isn't a SelectBox. An
// empty `selected` leaves the logging default in place.
std::shared_ptr<SelectBox> makeSelectBox(SceneContext& scene, const ObjectList& widgets, double x,
                                         double y, const Options& options,
                                         SelectBox::Selected selected) {
    const PrototypePtr prototype = widgets.find("uiSelectBox");
    if (!prototype) {
        return nullptr;
    }
    auto box = std::dynamic_pointer_cast<SelectBox>(
        scene.transforms().loadInstance(*prototype, x, y, options));
    if (box && selected) {
        box->selected = std::move(selected);
    }
    return box;
}

}  // namespace app
