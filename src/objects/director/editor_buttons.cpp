/*
 * Builds the prototypes for the editor's text labels and for the frame around the selection, and
 * keeps that frame in step with its object. The prototypes share one link, through which they
 * reach the editor. A label looks the editor up at the moment of release, while the frame takes
 * the selection once, when it is made, and holds it weakly afterwards. The frame's offset is
 * measured in content space at that point, and logic() adds it back before converting into the
 * space of the frame's own parent.
 */
#include "objects/director/editor_buttons.hpp"

#include <functional>
#include <string>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/director/stage_editor.hpp"
#include "platform/core/font_names.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

using HostCall = std::function<void(StageEditor&)>;

struct Label {
    std::string text;
    double fx;  // x as a share of the width
    float y;
    platform::Color colour;
    HostCall call;
};

// A text that calls the host on release (a cancelled touch calls nothing).
std::shared_ptr<platform::Text> makeLabel(SceneContext& scene, const Label& label,
                                          const std::weak_ptr<StageEditor>& host) {
    const Globals& g = globalsOf(scene);
    auto text = engineOf(scene).display().newText(nullptr, label.text,
                                                  static_cast<float>(label.fx * g.Width_), label.y,
                                                  platform::kSystemFont, 32);
    text->setFillColor(label.colour);
    // Copied so that the handler does not refer to the label, which belongs to the prototype and
    // may go before the text does.
    const HostCall call = label.call;
    text->onTouch = releaseHandler(engineOf(scene).stage(), text, false, [host, call] {
        // The weak host keeps a label from holding the editor alive; once the editor is gone, a
        // release does nothing.
        if (const auto editor = host.lock()) {
            call(*editor);
        }
    });
    return text;
}

// A factory of one or two labels: the first is the image, a second its subimage.
class LabelPrototype : public WidgetPrototype {
  public:
    LabelPrototype(std::string factory, std::shared_ptr<WidgetLink> link, std::vector<Label> labels)
        : WidgetPrototype(std::move(factory), "selectbox", std::move(link)),
          labels_(std::move(labels)) {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto widget = std::make_shared<Widget>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        for (const Label& label : labels_) {
            auto text = makeLabel(scene, label, link->parent);
            if (!widget->image) {
                widget->image = text;
            } else {
                widget->subimages.push_back(text);
            }
        }
        fileWidget(scene, widget);
        scene.bins().addToDisplayLevel("displaylevel1", *widget, true);
        return widget;
    }

  private:
    // make() only reads these, so every widget built from one prototype gets the same labels.
    std::vector<Label> labels_;
};

class OutlinePrototype : public WidgetPrototype {
  public:
    explicit OutlinePrototype(std::shared_ptr<WidgetLink> link)
        : WidgetPrototype("selectBox", "selectbox", std::move(link)) {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const auto host = link->parent.lock();
        const InstancePtr target = host ? host->selected.lock() : nullptr;
        // Without an editor, a selection or an image there is nothing to frame, so callers must
        // expect a null result.
        if (!target || !target->image) {
            return nullptr;
        }
        auto outline = std::make_shared<SelectionOutline>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        outline->selected = target;
        const platform::Bounds b = target->image->contentBounds();
        // Figures and pictures need not be centred on their origin: keep the frame on the
        // content it was made around.
        platform::Point origin{target->image->x, target->image->y};
        if (const platform::Group* from = target->image->parent()) {
            origin = from->localToContent(origin);
        }
        // With content from x 100 to 300 and an origin at 180, the centre is 200 and offset.x is
        // 20.
        outline->offset = {(b.xMin + b.xMax) / 2 - origin.x, (b.yMin + b.yMax) / 2 - origin.y};
        auto frame = engineOf(scene).display().newRect(nullptr, target->image->x, target->image->y,
                                                       b.width(), b.height());
        // The fill is almost clear, so the object shows through and the border is what stands out.
        frame->setFillColor(0, 0, 0, 0.01f);
        frame->setStrokeColor(1, 1, 0);
        frame->strokeWidth = 5;
        outline->image = frame;
        scene.bins().addToBin("actors", outline);
        scene.bins().addToDisplayLevel("displaylevel2", *outline);
        // The rectangle was made at the target's local coordinates and without its rotation. This
        // call comes after the display level is set, so the position is converted for the parent
        // the frame then has.
        outline->logic();
        return outline;
    }
};

}  // namespace

// Returns early once the target or either image is gone, which leaves the frame where it last
// stood.
void SelectionOutline::logic() {
    const InstancePtr target = selected.lock();
    if (!target || !target->image || !image) {
        return;
    }
    // The selection may stand on another level or a panned one: follow it in content space.
    platform::Point at{target->image->x, target->image->y};
    if (const platform::Group* from = target->image->parent()) {
        at = from->localToContent(at);
    }
    at.x += offset.x;
    at.y += offset.y;
    if (const platform::Group* to = image->parent()) {
        at = to->contentToLocal(at);
    }
    image->x = at.x;
    image->y = at.y;
    image->rotation = target->image->rotation;
}

std::vector<std::shared_ptr<Prototype>> makeEditorButtonPrototypes(
    std::shared_ptr<WidgetLink> link) {
    const float row1 = 32;
    const float row2 = 70;
    // The link is copied into each prototype, not moved, because the next one needs it too. The x
    // shares are resolved in makeLabel(): 1/3 of a width of 900 puts Undo and Redo at 300.
    return {
        std::make_shared<LabelPrototype>(
            "undoRedo", link,
            std::vector<Label>{
                {"Undo", 1.0 / 3, row1, {1, 0, 0, 1}, [](StageEditor& e) { e.historyUndo(); }},
                {"Redo", 1.0 / 3, row2, {1, 1, 0, 1}, [](StageEditor& e) { e.historyRedo(); }}}),
        std::make_shared<LabelPrototype>(
            "saveButton", link,
            std::vector<Label>{
                {"SAVE", 2.0 / 3, row1, {0, 1, 1, 1}, [](StageEditor& e) { e.save(); }}}),
        std::make_shared<LabelPrototype>(
            "toggleMode", link,
            std::vector<Label>{
                {"SETUP", 0.5, row1, {1, 1, 0, 1}, [](StageEditor& e) { e.setup_togle(); }}}),
        std::make_shared<OutlinePrototype>(link),
    };
}

}  // namespace app
