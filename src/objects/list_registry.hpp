// Object lists by module name ("objects.actors.game1", "objects.background.list", ...): how the
// objects loader finds the list to make for a scene. The app fills one registry at start-up
// with registerShippedObjectLists; tests fill their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "logic/object_list.hpp"

namespace app {

using ObjectListFactory = std::function<std::shared_ptr<ObjectList>(Scene& scene)>;

class ObjectListRegistry {
  public:
    // Replaces a factory of the same name.
    void add(std::string name, ObjectListFactory factory);
    // A list known by name that has no factories yet.
    void addEmpty(std::string name);
    bool contains(std::string_view name) const { return lists_.contains(name); }
    // A fresh list for the scene; an unknown name is logged and gives an empty list.
    std::shared_ptr<ObjectList> make(const std::string& name, Scene& scene) const;

  private:
    std::map<std::string, ObjectListFactory, std::less<>> lists_;
};

// Every object list of the app; one line per list.
void registerShippedObjectLists(ObjectListRegistry& registry);

}  // namespace app
