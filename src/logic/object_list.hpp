// An object list: the factory prototypes of one module ("objects.actors.game1", ...) by factory
// name, and the scene they build for. Lists are made fresh for every scene by the objects loader.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "logic/function_factory.hpp"
#include "logic/instance.hpp"

namespace app {

class Scene;

class ObjectList {
  public:
    // The scene owns the list (through its objects record) and outlives it.
    ObjectList(std::string name, Scene& parent) : name_(std::move(name)), parent_(parent) {}
    virtual ~ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    const std::string& name() const { return name_; }
    Scene& parent() const { return parent_; }

    // Adds a prototype under its own name, replacing one of that name.
    void add(std::shared_ptr<Prototype> prototype);
    // Null when the list has no factory of that name.
    PrototypePtr find(std::string_view factory) const;
    // Factories of both kinds.
    std::size_t size() const { return list_.size() + functions_.size(); }

    // Function-style factories, by factory name; a name holds either kind, never both.
    void add(std::string factory, FunctionFactory function);
    // Empty when the list has no function-style factory of that name.
    FunctionFactory findFunction(std::string_view factory) const;

  private:
    std::string name_;
    Scene& parent_;
    std::map<std::string, PrototypePtr, std::less<>> list_;
    std::map<std::string, FunctionFactory, std::less<>> functions_;
};

}  // namespace app
