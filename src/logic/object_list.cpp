#include "logic/object_list.hpp"

namespace app {

void ObjectList::add(std::shared_ptr<Prototype> prototype) {
    if (prototype) {
        const std::string key = prototype->name;
        list_[key] = std::move(prototype);
    }
}

PrototypePtr ObjectList::find(std::string_view factory) const {
    const auto found = list_.find(factory);
    return found == list_.end() ? nullptr : found->second;
}

}  // namespace app
