// Erasing from a list of callbacks while app code may run. Destroying a callback destroys what it
// captured, and a destructor there may call back into the very list (remove a listener, cancel a
// timer); std::erase_if would be re-entered halfway through. Here the erased elements are moved
// out first and destroyed only once the list is whole again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace platform {

// Erases the elements for which pred holds, keeping the order of the rest; returns how many.
template <class T, class Pred>
std::size_t eraseThenDestroy(std::vector<T>& list, Pred pred) {
    auto first =
        std::stable_partition(list.begin(), list.end(), [&](const T& e) { return !pred(e); });
    std::vector<T> gone(std::make_move_iterator(first), std::make_move_iterator(list.end()));
    list.erase(first, list.end());
    return gone.size();  // `gone` goes here, with the list already consistent
}

}  // namespace platform
