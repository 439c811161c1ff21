// Function-style factories: an object-list entry that is an operation without arguments and
// returns a fresh record with the factory's defaults and hooks. The record is the instance
// itself and is never copied, since its handlers reach their fields through it.
// Transforms::loadInstance builds one with the call form it takes for a prototype: call the
// factory; set id (a fresh number of g_id, never the options' own "id"), bins, startx, starty and
// passed (the options as given); call loadimage, which makes and places the display objects and
// registers the record in its bins and display levels; point the image back at the record.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "logic/instance.hpp"
#include "platform/display/display_object.hpp"

namespace app {

class SceneContext;

class FunctionRecord : public Instance {
  public:
    explicit FunctionRecord(std::string name) : Instance(InstanceSeed{}, std::move(name)) {}

    // Sets image (and subimages) and fields of its own from passed; joins its bins and levels.
    virtual void loadimage(SceneContext& scene) = 0;

    Options passed = Options::object();  // the caller's options record
    int logictimer = 0;
};

using FunctionRecordPtr = std::shared_ptr<FunctionRecord>;
using FunctionFactory = std::function<FunctionRecordPtr()>;

// A table listener: handler(display object, event) on one of a record's display objects, which
// finds its record through the object's instance. Touches reaching it after the record or its
// scene is gone are consumed and do nothing.
using TableListener = std::function<bool(FunctionRecord& self, platform::DisplayObject& object,
                                         const platform::TouchEvent& event)>;
platform::TouchHandler tableListener(const std::weak_ptr<SceneContext>& scene,
                                     const platform::DisplayObjectWeak& object,
                                     TableListener handler);

}  // namespace app
