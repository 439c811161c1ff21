/*
 * Builds each alert as a group of shapes and texts in the layer and keeps it in a list whose last
 * entry is the topmost. A tap on a button, press and cancelTop all end in close, which unlists the
 * alert, takes its group off the screen and only then runs the callback. The list owns the open
 * alerts, while the touch handlers hold weak references to them.
 */
#include "platform/native/alerts.hpp"

#include <algorithm>

#include "platform/core/font_names.hpp"

namespace platform {
namespace {
constexpr float kPanelWidth = 900;
constexpr float kPadding = 48;
constexpr float kTitleSize = 48;
constexpr float kMessageSize = 36;
constexpr float kButtonHeight = 110;
}  // namespace

Alerts::Alerts(Display& display, std::shared_ptr<Group> layer, float contentWidth,
               float contentHeight)
    : display_(display), layer_(std::move(layer)), width_(contentWidth), height_(contentHeight) {}

void Alerts::show(const std::string& title, const std::string& message,
                  const std::vector<std::string>& buttons, AlertCallback callback) {
    auto alert = std::make_shared<Open>();
    alert->shown = {title, message, buttons};
    // The stored copy is cut, so the buttons drawn, those reported by top and the range press
    // accepts stay the same.
    if (alert->shown.buttons.size() > 3) {
        alert->shown.buttons.resize(3);
    }
    alert->callback = std::move(callback);
    alert->group = display_.newGroup(layer_.get());

    Group* g = alert->group.get();
    // Four times the content size around its centre, so it reaches one and a half content widths
    // and heights past the edges.
    auto shield = display_.newRect(g, width_ / 2, height_ / 2, width_ * 4, height_ * 4);
    shield->setFillColor(0, 0, 0, 0.45f);
    shield->onTouch = [](const TouchEvent&) { return true; };

    float inner = kPanelWidth - 2 * kPadding;
    // Both texts are made before the panel because their wrapped heights decide its height; place
    // puts them into the group after it.
    auto titleText = display_.newText(nullptr, title, 0, 0, kSystemFontBold, kTitleSize, inner,
                                      TextAlign::Center);
    auto messageText = display_.newText(nullptr, message, 0, 0, kSystemFont, kMessageSize, inner,
                                        TextAlign::Center);
    float titleH = title.empty() ? 0 : titleText->height();
    float messageH = message.empty() ? 0 : messageText->height();
    // The gap of 24 counts only with a title: a title 60 high and a message 120 high give 48 + 60
    // + 24 + 120 + 48 + 110 = 410.
    float panelH = kPadding + titleH + (titleH > 0 ? 24 : 0) + messageH + kPadding + kButtonHeight;
    float top = height_ / 2 - panelH / 2;

    auto panel = display_.newRoundedRect(g, width_ / 2, height_ / 2, kPanelWidth, panelH, 28);
    panel->setFillColor(0.98f, 0.97f, 0.94f);
    panel->strokeWidth = 3;
    panel->setStrokeColor(0.75f, 0.72f, 0.68f);
    panel->onTouch = [](const TouchEvent&) { return true; };

    // Centred across the panel, hanging from y.
    auto place = [&](const std::shared_ptr<Text>& text, float y, Color color) {
        g->insert(text);
        text->setAnchor(0.5f, 0);
        text->x = width_ / 2;
        text->y = y;
        text->setFillColor(color);
    };
    float y = top + kPadding;
    if (titleH > 0) {
        place(titleText, y, {0.15f, 0.15f, 0.2f});
        y += titleH + 24;
    }
    if (messageH > 0) {
        place(messageText, y, {0.25f, 0.25f, 0.3f});
    }

    // At least 1, so that an alert without buttons does not divide by zero; such an alert closes
    // only through cancelTop.
    std::size_t n = std::max<std::size_t>(alert->shown.buttons.size(), 1);
    float buttonW = kPanelWidth / static_cast<float>(n);
    float buttonY = top + panelH - kButtonHeight / 2;
    auto divider = display_.newRect(g, width_ / 2, top + panelH - kButtonHeight, kPanelWidth, 2);
    divider->setFillColor(0.8f, 0.78f, 0.74f);
    std::weak_ptr<Open> weak = alert;
    for (std::size_t i = 0; i < alert->shown.buttons.size(); ++i) {
        // Three buttons are 300 wide each, with centres 300 left of the middle, on it and 300
        // right of it.
        float cx = width_ / 2 - kPanelWidth / 2 + buttonW * (static_cast<float>(i) + 0.5f);
        auto hit = display_.newRect(g, cx, buttonY, buttonW, kButtonHeight);
        hit->setFillColor(1, 1, 1, 0);
        hit->isHitTestable = true;
        int index = static_cast<int>(i) + 1;
        // `this` is reached only through a live Open, and only open_ owns Opens: once the Alerts
        // object is gone, weak.lock() fails and the handler touches nothing of it.
        hit->onTouch = [this, weak, index,
                        h = std::weak_ptr<DisplayObject>(hit)](const TouchEvent& e) {
            // Held weakly, since a rectangle owned by its own handler would form a cycle and never
            // be freed.
            auto obj = h.lock();
            if (obj) {
                obj->setFillColor(0.85f, 0.9f, 1.0f, e.phase == TouchPhase::Began ? 1.0f : 0.0f);
            }
            if (e.phase == TouchPhase::Ended) {
                if (auto a = weak.lock()) {
                    close(a, {AlertEvent::Action::Clicked, index});
                }
            }
            return true;
        };
        auto label = display_.newText(g, alert->shown.buttons[i], cx, buttonY, kSystemFontBold,
                                      kMessageSize);
        label->setFillColor(0.1f, 0.4f, 0.85f);
    }
    open_.push_back(std::move(alert));
}

void Alerts::close(std::shared_ptr<Open> alert, const AlertEvent& event) {
    // An alert no longer in the list is left alone, so its callback runs at most once.
    auto it = std::find(open_.begin(), open_.end(), alert);
    if (it == open_.end()) {
        return;
    }
    open_.erase(it);
    alert->group->removeSelf();
    // The callback may open another alert or change scene; the alert is already closed.
    if (alert->callback) {
        alert->callback(event);
    }
}

bool Alerts::cancelTop() {
    if (open_.empty()) {
        return false;
    }
    close(open_.back(), {AlertEvent::Action::Cancelled, 0});
    return true;
}

bool Alerts::press(int index) {
    if (open_.empty() || index < 1 ||
        index > static_cast<int>(open_.back()->shown.buttons.size())) {
        return false;
    }
    close(open_.back(), {AlertEvent::Action::Clicked, index});
    return true;
}

}  // namespace platform
