/*
 * Builds live instances from argument-free factories and leads touches back to them. loadInstance
 * fills in the base fields and lets the bins adopt the record before it calls loadimage, which can
 * therefore rely on id, position and passed. tableListener goes the other way, from a display
 * object through its instance pointer to the record.
 */
#include "logic/function_factory.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "platform/core/log.hpp"
#include "scenes/loader.hpp"

namespace app {

InstancePtr Transforms::loadInstance(const FunctionFactory& factory, double x, double y,
                                     Options options) {
    if (!parent_ || !factory) {
        return nullptr;
    }
    SceneContext& scene = *parent_;
    FunctionRecordPtr record = factory();
    if (!record) {
        platform::logLine("A function-style factory made no record");
        return nullptr;
    }
    Globals& globals = scene.services().globals;
    // Reached only once a record exists, so a factory that returns null uses up no number.
    ++globals.g_id;
    record->id = std::to_string(globals.g_id);
    record->bins.clear();
    record->startx = x;
    record->starty = y;
    record->passed = options.is_object() ? std::move(options) : Options::object();
    scene.bins().adopt(record);
    record->loadimage(scene);
    reportCreated(record);
    // loadimage may leave image empty; such a record is still returned, but no main image leads
    // back to it.
    if (record->image) {
        setInstance(*record->image, record);
    }
    return record;
}

platform::TouchHandler tableListener(const std::weak_ptr<SceneContext>& scene,
                                     const platform::DisplayObjectWeak& object,
                                     TableListener handler) {
    return [scene, object, handler = std::move(handler)](const platform::TouchEvent& event) {
        const auto context = scene.lock();
        const auto target = object.lock();
        if (!context || context->cleaned() || !target) {
            return true;
        }
        // Null for an instance made by a prototype as well, so its touches are also consumed.
        const auto self = std::dynamic_pointer_cast<FunctionRecord>(instanceOf(*target));
        if (!self) {
            return true;
        }
        // A copy: the handler may remove the object that holds it.
        const TableListener call = handler;
        return call(*self, *target, event);
    };
}

}  // namespace app
