/*
 * Assembles the editor's widget factories into one list and supplies the touch and filing helpers
 * that the widgets share. makeEditorWidgets puts the host into a link and passes it to the list,
 * whose constructor gives the same link to each factory, so they all reach one host. Both public
 * handler makers wrap releaseEvent, which holds the focus and release logic.
 */
#include "objects/director/create.hpp"

#include "logic/bins.hpp"
#include "objects/director/asset_browser.hpp"
#include "objects/director/detail_bar.hpp"
#include "objects/director/editor_buttons.hpp"
#include "objects/director/keyframe_bar.hpp"
#include "objects/director/level_bar.hpp"
#include "objects/director/move_arrows.hpp"
#include "objects/director/select_box.hpp"
#include "objects/director/sequence_table.hpp"
#include "objects/director/timeline_bar.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {

// `act` is stored in the returned handler, so whatever it captures lives as long as the handler
// does; callers therefore capture their widgets weakly.
platform::TouchHandler releaseEvent(platform::Stage& stage,
                                    const platform::DisplayObjectPtr& object, bool actOnCancel,
                                    std::function<void(const platform::TouchEvent&)> act) {
    // The stage is kept as a plain pointer and must outlive the handler. The object is held weakly
    // because it normally owns the handler, and a strong reference would keep it alive for good.
    platform::Stage* focus = &stage;
    const std::weak_ptr<platform::DisplayObject> weak = object;
    return [focus, weak, actOnCancel, act = std::move(act)](const platform::TouchEvent& event) {
        switch (event.phase) {
            case platform::TouchPhase::Began:
                if (const auto self = weak.lock()) {
                    focus->setFocus(self, event.id);
                }
                break;
            case platform::TouchPhase::Moved:
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                // Focus is given back before `act` runs, since the action may delete the touched
                // object or open another panel.
                focus->clearFocus(event.id);
                if (event.phase == platform::TouchPhase::Ended || actOnCancel) {
                    act(event);
                }
                break;
        }
        return true;
    };
}

}  // namespace

EditorWidgets::EditorWidgets(Scene& scene, std::shared_ptr<WidgetLink> link)
    : ObjectList("objects.director.create", scene), link(std::move(link)) {
    // Written as this->link because the parameter of the same name was moved from in the
    // initialiser list and is now empty.
    add(makeSelectBoxPrototype(this->link));
    add(makeLevelBarPrototype(this->link));
    add(makeMoveArrowsPrototype(this->link));
    add(makeTimelineBarPrototype(this->link));
    add(makeDetailBarPrototype(this->link));
    add(makeKeyframeBarPrototype(this->link));
    add(makeSequenceTablePrototype(this->link));
    for (std::shared_ptr<Prototype> prototype : makeEditorButtonPrototypes(this->link)) {
        add(std::move(prototype));
    }
    for (std::shared_ptr<Prototype> prototype : makeAssetBrowserPrototypes(this->link)) {
        add(std::move(prototype));
    }
}

platform::TouchHandler releaseHandler(platform::Stage& stage,
                                      const platform::DisplayObjectPtr& object, bool actOnCancel,
                                      std::function<void()> act) {
    // Drops the event, for actions that do not care where the finger was lifted.
    return releaseEvent(stage, object, actOnCancel,
                        [act = std::move(act)](const platform::TouchEvent&) { act(); });
}

platform::TouchHandler releaseAt(platform::Stage& stage, const platform::DisplayObjectPtr& object,
                                 std::function<void(const platform::TouchEvent&)> act) {
    return releaseEvent(stage, object, false, std::move(act));
}

void fileWidget(SceneContext& scene, const InstancePtr& widget, bool subimages) {
    scene.bins().addToBin("navbar", widget);
    scene.bins().addToDisplayLevel("displaylevel1", *widget, subimages);
}

std::shared_ptr<EditorWidgets> makeEditorWidgets(Scene& scene, std::weak_ptr<StageEditor> host) {
    auto link = std::make_shared<WidgetLink>();
    // Set before the list is built, so a factory that looks for the host already finds it.
    link->parent = std::move(host);
    return std::make_shared<EditorWidgets>(scene, std::move(link));
}

}  // namespace app
