// Handles of the time services: small values naming one listener, transition or timer. A handle
// whose thing is over (ended, cancelled, removed) is simply not found; using it does nothing.
#pragma once

#include <cstdint>

namespace platform {

template <class Tag>
struct Handle {
    std::uint64_t id = 0;  // 0: no handle
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace platform
