// A drawn property of a display object: reads like the plain value, and a write that changes it
// tells its object, so the renderer knows what to draw again without comparing anything.
#pragma once

#include <utility>

namespace platform {

class DisplayObject;
// Defined with DisplayObject: marks the object's drawing as changed.
void noteDrawnChange(DisplayObject& owner);

template <class T>
class Tracked {
  public:
    Tracked(DisplayObject* owner, T value) : value_(std::move(value)), owner_(owner) {}
    // Bound to its object for life: copy the value, never the property.
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }

    Tracked& operator=(T value) {
        if (!(value == value_)) {
            value_ = std::move(value);
            noteDrawnChange(*owner_);
        }
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

    template <class U>
    Tracked& operator+=(const U& d) {
        return *this = static_cast<T>(value_ + d);
    }
    template <class U>
    Tracked& operator-=(const U& d) {
        return *this = static_cast<T>(value_ - d);
    }
    template <class U>
    Tracked& operator*=(const U& d) {
        return *this = static_cast<T>(value_ * d);
    }
    template <class U>
    Tracked& operator/=(const U& d) {
        return *this = static_cast<T>(value_ / d);
    }

  private:
    T value_;
    DisplayObject* owner_;
};

}  // namespace platform
