/*
 * Builds five loose shapes, a square and four triangles, and turns a release on one into a call on
 * the stage editor. The widget keeps no state of its own: the pan and the selection live in the
 * editor, which is reached through a weak pointer at each touch.
 */
#include "objects/director/move_arrows.hpp"

#include <functional>
#include <vector>

#include "globals.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/director/stage_editor.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

class MoveArrowsPrototype : public WidgetPrototype {
  public:
    explicit MoveArrowsPrototype(std::shared_ptr<WidgetLink> link)
        : WidgetPrototype("moveArrows", "movebox", std::move(link)) {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto arrows = std::make_shared<Widget>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        const Globals& g = globalsOf(scene);
        platform::Display& display = engineOf(scene).display();
        platform::Stage& stage = engineOf(scene).stage();
        const auto cx = static_cast<float>(0.2 * g.Width_);
        const auto cy = static_cast<float>(0.06 * g.Height_);
        const std::weak_ptr<StageEditor> host = link->parent;
        // Wraps an editor call as a touch action that does nothing once the editor has gone. The
        // result carries its own copies of the pointer and the call, as it outlives make().
        const auto calling = [host](std::function<void(StageEditor&)> call) {
            return [host, call = std::move(call)] {
                if (const auto editor = host.lock()) {
                    call(*editor);
                }
            };
        };
        auto square = display.newRect(nullptr, cx, cy, 30, 30);
        square->setFillColor(1, 1, 0);
        // With false, 0, 0 is the position to return to; the arrows pass true to pan by a step.
        square->onTouch = releaseHandler(stage, square, false, calling([](StageEditor& e) {
                                             e.moveScreen(0, 0, false);
                                             e.deselect();
                                         }));
        arrows->image = square;
        // Up, left, right, down: a 60 px base, 30 px high, centred 40 px from the centre.
        struct Arrow {
            float dx, dy;
            std::vector<platform::Point> vertices;
            double panX, panY;
        };
        // The pan runs against the arrow: the up arrow, at dy = -40, moves the stage by +100 in y,
        // which brings what lies above into view. Its triangle spans -55 to -25 from the centre
        // and the square starts at -15, leaving a gap of 10.
        const std::vector<Arrow> list = {
            {0, -40, {{-30, 15}, {30, 15}, {0, -15}}, 0, 100},
            {-40, 0, {{15, -30}, {15, 30}, {-15, 0}}, 100, 0},
            {40, 0, {{-15, -30}, {-15, 30}, {15, 0}}, -100, 0},
            {0, 40, {{-30, -15}, {30, -15}, {0, 15}}, 0, -100},
        };
        for (const Arrow& arrow : list) {
            auto shape = display.newPolygon(nullptr, cx + arrow.dx, cy + arrow.dy, arrow.vertices);
            shape->setFillColor(1, 1, 0);
            // Copied by value, because `list` is gone by the time a touch arrives.
            const double px = arrow.panX;
            const double py = arrow.panY;
            shape->onTouch =
                releaseHandler(stage, shape, false,
                               calling([px, py](StageEditor& e) { e.moveScreen(px, py, true); }));
            arrows->subimages.push_back(shape);
        }
        fileWidget(scene, arrows);
        fileWidget(scene, arrows, true);
        return arrows;
    }
};

}  // namespace

std::shared_ptr<Prototype> makeMoveArrowsPrototype(std::shared_ptr<WidgetLink> link) {
    return std::make_shared<MoveArrowsPrototype>(std::move(link));
}

}  // namespace app
