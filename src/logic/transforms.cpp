/*
 * Creates instances from prototypes, at once or in two stages, and switches the visibility of
 * their pictures. loadInstance picks an id, lets the prototype make the instance, hands it to the
 * scene's bins and then reports it and links it to its image. prepaireInstance parks a pending
 * instance in bin "prepaire"; callPrepairedInstance later builds from it through loadInstance and
 * takes it out. The curve helper stands apart and needs no scene.
 */
#include "logic/transforms.hpp"

#include <algorithm>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/pending_instance.hpp"
#include "platform/core/bezier.hpp"
#include "platform/core/log.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
// Picks the id: a text or number under "id" wins, then "prefix" plus the counter, then the counter
// alone. The counter rises in every case, so numbers can have gaps. If it goes from 7 to 8, the
// prefix "enemy" gives "enemy8", and an id of 12 gives "12" with 8 used up.
InstanceId takeId(Globals& globals, const Options& options) {
    ++globals.g_id;
    const std::string number = std::to_string(globals.g_id);
    if (options.is_object()) {
        const auto id = options.find("id");
        if (id != options.end() && id->is_string()) {
            // Text is read with get, since dump would put quotes around it.
            return id->get<std::string>();
        }
        if (id != options.end() && id->is_number()) {
            return id->dump();
        }
        const auto prefix = options.find("prefix");
        if (prefix != options.end() && prefix->is_string()) {
            return prefix->get<std::string>() + number;
        }
    }
    return number;
}
}  // namespace

InstancePtr Transforms::loadInstance(const Prototype& prototype, double x, double y,
                                     const Options& options) {
    if (!parent_) {
        return nullptr;
    }
    SceneContext& scene = *parent_;
    // The id is taken before the prototype runs, so a failed make still uses up a number.
    const InstanceSeed seed{takeId(scene.services().globals, options), x, y};
    InstancePtr instance = prototype.make(scene, seed, options);
    if (!instance) {
        platform::logLine("Factory " + prototype.name + " made no instance");
        return nullptr;
    }
    // Adopted before the report and the image link, so the bins already know the instance when an
    // observer hears of it.
    scene.bins().adopt(instance);
    reportCreated(instance);
    if (instance->image) {
        setInstance(*instance->image, instance);
    }
    return instance;
}

void Transforms::reportCreated(const InstancePtr& instance) const {
    if (parent_ && parent_->services().globals.debug_) {
        parent_->bins().reportToObserver("created",
                                         {.ref = instance, .message = instance->name + " Created"});
    }
}

std::shared_ptr<PendingInstance> Transforms::prepaireInstance(const PrototypePtr& prototype,
                                                              double x, double y, Options options) {
    if (!parent_ || !prototype) {
        return nullptr;
    }
    Globals& globals = parent_->services().globals;
    // This number names only the pending object. loadInstance takes another when the instance is
    // built: prepared as 5, it may come out as 6, or under the id its options give.
    ++globals.g_id;
    auto pending = std::make_shared<PendingInstance>(
        InstanceSeed{std::to_string(globals.g_id), x, y}, prototype, std::move(options));
    parent_->bins().addToBin("prepaire", pending);
    return pending;
}

InstancePtr Transforms::loadInstance(const Prototype& prototype, double x, double y) {
    return loadInstance(prototype, x, y, Options::object());
}

InstancePtr Transforms::loadInstance(const FunctionFactory& factory, double x, double y) {
    return loadInstance(factory, x, y, Options::object());
}

std::shared_ptr<PendingInstance> Transforms::prepaireInstance(const PrototypePtr& prototype,
                                                              double x, double y) {
    return prepaireInstance(prototype, x, y, Options::object());
}

InstancePtr Transforms::callPrepairedInstance(const std::shared_ptr<PendingInstance>& pending) {
    if (!parent_ || !pending) {
        return nullptr;
    }
    // The argument may refer to a pointer that changes while the prototype's code runs; the copy
    // keeps the pending object alive until it has left the bin.
    const std::shared_ptr<PendingInstance> keep = pending;
    InstancePtr instance = loadInstance(*keep->object, keep->startx, keep->starty, keep->passed);
    // Tested again because the build ran the prototype's code in between. The pending object
    // leaves the bin even when no instance came out, so it does not wait there for another try.
    if (parent_) {
        parent_->bins().removeFromBin("prepaire", *keep);
    }
    return instance;
}

void Transforms::showInstance(const Instance& instance) {
    // Without a main image the subimages are left as they are, while hideInstance hides them
    // regardless.
    if (!instance.image) {
        return;
    }
    instance.image->isVisible = true;
    for (const auto& sub : instance.subimages) {
        if (sub) {
            sub->isVisible = true;
        }
    }
}

void Transforms::hideInstance(const Instance& instance) {
    if (instance.image) {
        instance.image->isVisible = false;
    }
    for (const auto& sub : instance.subimages) {
        if (sub) {
            sub->isVisible = false;
        }
    }
}

std::function<platform::Point(double)> Transforms::curve(std::vector<float> xs,
                                                         std::vector<float> ys) {
    std::vector<platform::Point> controls;
    // Points are paired up to the shorter list: 4 xs and 3 ys give 3 control points.
    const std::size_t n = std::min(xs.size(), ys.size());
    controls.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        controls.push_back({xs[i], ys[i]});
    }
    // The returned function owns its control points, so it can be kept after the caller's lists
    // are gone.
    return [controls = std::move(controls)](double t) {
        return platform::bezierPoint(controls, static_cast<float>(t));
    };
}

}  // namespace app
