// Native-style alerts drawn by the app itself: a title, a message ("\n" breaks lines) and one to
// three buttons over a shield that swallows every touch beneath it. The callback gets the
// 1-based index of the button pressed, or a cancel when the alert is closed another way (the
// back key).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.hpp"
#include "platform/display/group.hpp"

namespace platform {

struct AlertEvent {
    enum class Action { Clicked, Cancelled };
    Action action = Action::Clicked;
    int index = 0;  // 1-based button index when clicked
};

using AlertCallback = std::function<void(const AlertEvent&)>;

class Alerts {
  public:
    // Alerts are drawn into `layer`, which must stay above the app's content.
    Alerts(Display& display, std::shared_ptr<Group> layer, float contentWidth, float contentHeight);

    // Shows an alert above any open one. Buttons beyond the third are ignored.
    void show(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons, AlertCallback callback = {});
    // Closes the topmost alert as cancelled; false when none is open.
    bool cancelTop();
    bool isOpen() const { return !open_.empty(); }
    std::size_t openCount() const { return open_.size(); }
    // Presses button `index` (1-based) of the topmost alert, as a tap would.
    bool press(int index);

    // What the topmost alert shows (for tests and diagnostics).
    struct Shown {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };
    const Shown* top() const { return open_.empty() ? nullptr : &open_.back()->shown; }

  private:
    struct Open {
        Shown shown;
        AlertCallback callback;
        std::shared_ptr<Group> group;
    };
    // By value: callers pass open_.back(), which the erase would destroy under a reference.
    void close(std::shared_ptr<Open> alert, const AlertEvent& event);

    Display& display_;
    std::shared_ptr<Group> layer_;
    float width_;
    float height_;
    std::vector<std::shared_ptr<Open>> open_;
};

}  // namespace platform
