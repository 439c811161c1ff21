/*
 * Stores prototypes and function-style factories in two maps. Each add erases its name from the
 * other map, so the latest registration wins whatever its kind; a null prototype or empty function
 * changes nothing.
 */
#include "logic/object_list.hpp"

namespace app {

void ObjectList::add(std::shared_ptr<Prototype> prototype) {
    if (prototype) {
        // Copied first, because the pointer is moved from below.
        const std::string key = prototype->name;
        functions_.erase(key);
        list_[key] = std::move(prototype);
    }
}

PrototypePtr ObjectList::find(std::string_view factory) const {
    const auto found = list_.find(factory);
    return found == list_.end() ? nullptr : found->second;
}

void ObjectList::add(std::string factory, FunctionFactory function) {
    if (function) {
        list_.erase(factory);
        functions_[std::move(factory)] = std::move(function);
    }
}

FunctionFactory ObjectList::findFunction(std::string_view factory) const {
    const auto found = functions_.find(factory);
    return found == functions_.end() ? FunctionFactory{} : found->second;
}

}  // namespace app
