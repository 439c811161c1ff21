// The editor list of the instance library: the handles that makeEditable attaches to an
// instance (move, scale, delete, and next sequence for a sprite). No objects record holds the
// list; the library makes it for its scene when first asked. Handles sit in bins "editors" and
// "actors" on "displaylevel1" and follow the corners of their instance's image every frame.
#pragma once

#include <memory>
#include <string>

#include "logic/instance.hpp"
#include "logic/object_list.hpp"

namespace app {

enum class HandleKind { Move, Scale, Delete, Sequence };

class EditHandle : public Instance {
  public:
    EditHandle(const InstanceSeed& seed, std::string name, HandleKind kind,
               std::weak_ptr<SceneContext> scene)
        : Instance(seed, std::move(name)), kind(kind), scene(std::move(scene)) {}
    // Keeps the handle on its corner of the target's image.
    void logic() override;

    HandleKind kind;
    std::weak_ptr<Instance> target;
    std::weak_ptr<SceneContext> scene;
};

inline constexpr const char* kEditHandleName = "edithandle";

// Options: "handle" ("move", "scale", "delete" or "sequence").
class EditHandlePrototype : public Prototype {
  public:
    EditHandlePrototype() : Prototype(kEditHandleName) { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

std::shared_ptr<ObjectList> makeEditorList(Scene& scene);

}  // namespace app
