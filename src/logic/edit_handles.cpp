/*
 * Puts coloured circles at the corners of an instance's image to move, scale or delete it, or to
 * step a sprite to its next sequence. makeEditable builds the handles through a prototype and
 * links each to its target; from then on logic() places a handle at its corner, and the touch
 * handler changes the target according to the handle's kind. A handle is held both in the scene's
 * bins and in the target's attached list, and removeEditable takes it out of both.
 */
#include "logic/edit_handles.hpp"

#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "platform/display/sheet.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr float kHandleRadius = 18;
constexpr float kScalePerUnit = 0.01f;  // scale added per unit dragged to the right

struct HandleLook {
    const char* option;
    HandleKind kind;
    platform::Color color;
};
constexpr HandleLook kLooks[] = {
    {"move", HandleKind::Move, {0.2f, 0.4f, 1, 1}},
    {"scale", HandleKind::Scale, {0.2f, 0.8f, 0.2f, 1}},
    {"delete", HandleKind::Delete, {1, 0.2f, 0.2f, 1}},
    {"sequence", HandleKind::Sequence, {1, 0.9f, 0.2f, 1}},
};

// Moves the image and every subimage by the same amount.
void moveAllBy(const Instance& instance, float dx, float dy) {
    if (instance.image) {
        instance.image->x += dx;
        instance.image->y += dy;
    }
    for (const auto& sub : instance.subimages) {
        if (sub) {
            sub->x += dx;
            sub->y += dy;
        }
    }
}

void nextSequence(platform::Sprite& sprite) {
    const auto& sequences = sprite.sequences();
    // Also keeps the modulo below from dividing by zero.
    if (sequences.empty()) {
        return;
    }
    std::size_t at = 0;
    while (at < sequences.size() && sequences[at].name != sprite.sequence()) {
        ++at;
    }
    // Wraps at the end: with three sequences, index 2 is followed by (2 + 1) % 3 = 0.
    sprite.setSequence(sequences[(at + 1) % sequences.size()].name);
    sprite.play();
}

// The handle owns the circle and the circle owns this callback, so a strong capture of the handle
// would form a cycle that is never freed. The last touch point sits behind a shared pointer so
// that the callback can update it from one event to the next and copies of it see the same point.
platform::TouchHandler handleTouch(const std::weak_ptr<EditHandle>& weak) {
    auto last = std::make_shared<platform::Point>();
    return [weak, last](const platform::TouchEvent& event) {
        const auto handle = weak.lock();
        const auto scene = handle ? handle->scene.lock() : nullptr;
        const auto target = handle ? handle->target.lock() : nullptr;
        if (!scene || scene->cleaned() || !target || !handle->image) {
            return true;
        }
        platform::Stage& stage = scene->services().engine.stage();
        switch (event.phase) {
            case platform::TouchPhase::Began:
                stage.setFocus(handle->image, event.id);
                *last = {event.x, event.y};
                break;
            case platform::TouchPhase::Moved: {
                const float dx = event.x - last->x;
                // The steps are measured from the previous event because they are added to the
                // target: touches at 0, 10 and 15 add 10 and then 5. Measuring from the start
                // would count the first 10 twice.
                const float dy = event.y - last->y;
                *last = {event.x, event.y};
                if (handle->kind == HandleKind::Move) {
                    moveAllBy(*target, dx, dy);
                } else if (handle->kind == HandleKind::Scale) {
                    // Only the horizontal drag counts, and it goes to both axes: 50 units to the
                    // right add 0.5 to each scale, and dragging left shrinks.
                    Transforms::scaleAllBy(*target, dx * kScalePerUnit, dx * kScalePerUnit);
                }
                break;
            }
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                stage.clearFocus(event.id);
                // A cancelled touch gives up the focus but must not delete the target or switch
                // its sequence; those act on a completed tap.
                if (event.phase == platform::TouchPhase::Cancelled) {
                    break;
                }
                if (handle->kind == HandleKind::Delete) {
                    // The strong reference taken at the top of the callback keeps the target alive
                    // until its removal has finished.
                    scene->bins().removeItem(target);
                } else if (handle->kind == HandleKind::Sequence) {
                    if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(target->image)) {
                        nextSequence(*sprite);
                    }
                }
                break;
        }
        return true;
    };
}
}  // namespace

void EditHandle::logic() {
    const auto owner = target.lock();
    if (!owner || !owner->image || !image) {
        return;
    }
    const platform::Bounds b = owner->image->contentBounds();
    platform::Point corner{b.xMin, b.yMin};
    switch (kind) {
        case HandleKind::Move:
            break;
        case HandleKind::Scale:
            corner = {b.xMax, b.yMax};
            break;
        case HandleKind::Delete:
            corner = {b.xMax, b.yMin};
            break;
        case HandleKind::Sequence:
            corner = {b.xMin, b.yMax};
            break;
    }
    // The bounds are in content coordinates, but x and y count from the parent, so the corner is
    // converted; otherwise a handle in a shifted or scaled group would stand off its corner.
    const platform::Point local =
        image->parent() ? image->parent()->contentToLocal(corner) : corner;
    image->x = local.x;
    image->y = local.y;
}

InstancePtr EditHandlePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options& options) const {
    const std::string kindName = option<std::string>(options, "handle", "move");
    // An unknown handle name keeps this first look, the move handle.
    const HandleLook* look = &kLooks[0];
    for (const HandleLook& candidate : kLooks) {
        if (kindName == candidate.option) {
            look = &candidate;
        }
    }
    auto handle = std::make_shared<EditHandle>(seed, name, look->kind, scene.weak_from_this());
    auto circle = scene.services().engine.display().newCircle(
        nullptr, static_cast<float>(seed.startx), static_cast<float>(seed.starty), kHandleRadius);
    circle->fill = platform::Paint::solid(look->color);
    circle->onTouch = handleTouch(handle);
    handle->image = circle;
    Bins& bins = scene.bins();
    bins.addToBin("editors", handle);
    // Membership of "actors" gets logic() run by the frame step, which keeps the handle on its
    // corner while the target moves or scales.
    bins.addToBin("actors", handle);
    bins.addToDisplayLevel(displaylevel, *handle);
    return handle;
}

std::shared_ptr<ObjectList> makeEditorList(Scene& scene) {
    auto list = std::make_shared<ObjectList>("logic.edit_handles", scene);
    list->add(std::make_shared<EditHandlePrototype>());
    return list;
}

// ---- the library's editing operations ----

void Transforms::makeEditable(const InstancePtr& instance) {
    // The editable check makes a repeated call harmless: no second set of handles is added.
    if (!parent_ || !instance || instance->editable || !instance->image || !parent_->scene()) {
        return;
    }
    const auto list = makeEditorList(*parent_->scene());
    const PrototypePtr prototype = list->find(kEditHandleName);
    std::vector<std::string> kinds{"move", "scale", "delete"};
    // Other images get no such handle, since the touch handler can switch sequences on a sprite
    // only.
    if (std::dynamic_pointer_cast<platform::Sprite>(instance->image)) {
        kinds.emplace_back("sequence");
    }
    for (const std::string& kind : kinds) {
        auto handle = std::dynamic_pointer_cast<EditHandle>(
            loadInstance(*prototype, instance->image->x, instance->image->y, {{"handle", kind}}));
        if (handle) {
            handle->target = instance;
            // Needs the target set first, or it returns at once. Calling it here puts the handle
            // on its corner now, not at the image's position until the next frame.
            handle->logic();
            instance->attached.push_back(handle);
        }
    }
    instance->editable = true;
}

void Transforms::removeEditable(const InstancePtr& instance) {
    if (!instance || !instance->editable) {
        return;
    }
    std::vector<InstancePtr> handles;
    // Handles leave the attached list before any is removed from the bins, so the removal cannot
    // disturb this pass. Attached children of other types stay.
    std::erase_if(instance->attached, [&handles](const InstancePtr& child) {
        if (std::dynamic_pointer_cast<EditHandle>(child)) {
            handles.push_back(child);
            return true;
        }
        return false;
    });
    if (parent_) {
        for (const InstancePtr& handle : handles) {
            parent_->bins().removeItem(handle);
        }
    }
    instance->editable = false;
}

// Adds to the scales instead of multiplying, so proportions between parts can change: with a step
// of 0.1, an image at 2 and a subimage at 0.5 become 2.1 and 0.6.
void Transforms::scaleAllBy(const Instance& instance, double dx, double dy) {
    const auto grow = [dx, dy](platform::DisplayObject& object) {
        object.xScale += static_cast<float>(dx);
        object.yScale += static_cast<float>(dy);
    };
    if (instance.image) {
        grow(*instance.image);
    }
    for (const auto& sub : instance.subimages) {
        if (sub) {
            grow(*sub);
        }
    }
}

}  // namespace app
