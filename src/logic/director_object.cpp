/*
 * Hooks a skeletal figure into an instance as both its image and the object the frame step drives,
 * and looks up the sprite or skeleton behind a stage object.
 */
#include "logic/director_object.hpp"

#include "logic/bins.hpp"

#include "logic/spine.hpp"
#include "platform/display/sheet.hpp"

namespace app {

void adoptFigure(const InstancePtr& instance, const std::shared_ptr<Spine>& figure, Bins& bins) {
    instance->image = figure->group();
    instance->object = std::make_shared<StageFigure>(figure);
    bins.addToBin("actors", instance);
    bins.addToBin("spines", instance);
}

void StageFigure::spineruntime(const platform::FrameEvent& event) {
    if (spine) {
        spine->spineruntime(event.time);
    }
}

std::shared_ptr<platform::Sprite> StageObject::sprite() const {
    return kind == StageKind::Sprite ? std::dynamic_pointer_cast<platform::Sprite>(image) : nullptr;
}

Spine* StageObject::figure() const {
    // The pointer cast also yields null for an empty object, so both cases return null.
    const auto* stage = dynamic_cast<const StageFigure*>(object.get());
    return stage ? stage->spine.get() : nullptr;
}

}  // namespace app
