// The display tree's base object: transform, appearance, hit testing and touch handlers.
// Objects are held by std::shared_ptr; a group owns its children, and a child's parent pointer
// is a plain back pointer that the group clears when it lets the child go.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/geometry.hpp"
#include "platform/display/tracked.hpp"

namespace platform {

class Group;

enum class ObjectKind {
    Group,
    Container,
    Image,
    Sprite,
    Rect,
    RoundedRect,
    Circle,
    Line,
    Polygon,
    Text
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    float x = 0;  // content coordinates
    float y = 0;
    float xStart = 0;  // where the touch began
    float yStart = 0;
    int id = 0;       // the touch's identity; one touch at a time from the mouse
    double time = 0;  // ms on the frame clock
    class DisplayObject* target = nullptr;  // the object whose handler receives the event
};

// Returns true when the touch is handled; false passes it on to the objects behind.
using TouchHandler = std::function<bool(const TouchEvent&)>;

// A fill: none, a solid colour, a linear gradient, or an image stretched over the shape.
struct Paint {
    enum class Type { None, Solid, Gradient, Image };
    Type type = Type::Solid;
    Color color{1, 1, 1, 1};
    Color color2{1, 1, 1, 1};        // gradient end colour
    std::string direction = "down";  // gradient: "down", "up", "left", "right"
    std::string imagePath;           // image fill, relative to the resource root
    static Paint none() {
        Paint p;
        p.type = Type::None;
        return p;
    }
    static Paint solid(Color c) {
        Paint p;
        p.color = c;
        return p;
    }
    static Paint gradient(Color from, Color to, std::string dir = "down") {
        Paint p;
        p.type = Type::Gradient;
        p.color = from;
        p.color2 = to;
        p.direction = std::move(dir);
        return p;
    }
    static Paint image(std::string path) {
        Paint p;
        p.type = Type::Image;
        p.imagePath = std::move(path);
        return p;
    }
    friend bool operator==(const Paint&, const Paint&) = default;
};

// Fill effects with one tweenable parameter each:
// Exposure: colour * 2^param; Brightness: colour + param; Greyscale: no parameter;
// Stripes: the object shows in bands 8 units wide with 8-unit gaps along its local x axis (a
// dashed line), `param` is their phase in units.
enum class FillEffect { None, Greyscale, Exposure, Brightness, Stripes };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    explicit DisplayObject(ObjectKind kind) : kind_(kind) {}
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    ObjectKind kind() const { return kind_; }

    // Transform and appearance, in the parent's coordinates. Rotation in degrees clockwise.
    Tracked<float> x{this, 0};
    Tracked<float> y{this, 0};
    Tracked<float> xScale{this, 1};
    Tracked<float> yScale{this, 1};
    Tracked<float> rotation{this, 0};
    Tracked<float> alpha{this, 1};
    Tracked<bool> isVisible{this, true};
    // An object with alpha 0 takes no touches unless this is set.
    bool isHitTestable = false;

    // Anchors in 0..1 of the object's own size (0.5 = centre). Groups ignore them.
    float anchorX() const { return anchorX_; }
    float anchorY() const { return anchorY_; }
    void setAnchor(float ax, float ay) {
        if (ax != anchorX_ || ay != anchorY_) {
            anchorX_ = ax;
            anchorY_ = ay;
            markChanged();
        }
    }

    // Unscaled size. Setting it on an image or sprite stretches it; on a shape it resizes it.
    virtual float width() const { return 0; }
    virtual float height() const { return 0; }
    virtual void setWidth(float) {}
    virtual void setHeight(float) {}

    // Fill and stroke (shapes, texts and images: fill colour tints).
    Tracked<Paint> fill{this, Paint::solid({1, 1, 1, 1})};
    Tracked<Color> strokeColor{this, {0, 0, 0, 1}};
    Tracked<float> strokeWidth{this, 0};
    void setFillColor(Color c) { fill = Paint::solid(c); }
    void setFillColor(float r, float g, float b, float a = 1) { fill = Paint::solid({r, g, b, a}); }
    void setStrokeColor(float r, float g, float b, float a = 1) { strokeColor = {r, g, b, a}; }

    Tracked<FillEffect> effect{this, FillEffect::None};
    Tracked<float> effectParam{this, 0};

    // Touch: a handler makes the object a candidate for hit testing.
    TouchHandler onTouch;

    // An owner record of the app this object stands for (e.g. its instance); never owning.
    std::weak_ptr<void> userData;

    Group* parent() const { return parent_; }
    // Detaches the object from its parent; the object dies unless someone else holds it.
    void removeSelf();
    // True while the object is in the tree of a Stage (it may be drawn).
    bool isOnStage() const;
    // Monotonic identity, unique for the process; lets callers tell objects apart cheaply.
    unsigned long serial() const { return serial_; }

    // Local transform (x, y, rotation, scale) and the composed transform to content coordinates.
    Affine localTransform() const;
    Affine contentTransform() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }

    // The object's own rectangle in its local coordinates, anchors applied (empty for groups).
    virtual Bounds localBounds() const;
    // Bounds of the object (and, for groups, of its children) in content coordinates.
    virtual Bounds contentBounds() const;
    // Whether the content point lies on this object's own area (not its children's).
    virtual bool hitTest(Point content) const;

    // What a window renderer knows of this object between frames, for redrawing only what
    // changed: set at the source by every change to what is drawn, cleared when it is drawn.
    struct DamageRecord {
        bool changed = true;      // this object's own drawing (or its subtree's placement)
        bool below = false;       // something under this group changed
        bool hasDrawn = false;    // `drawn` holds where the subtree was last drawn
        bool hasRemoved = false;  // `removed` holds where removed children were drawn
        Bounds drawn;             // window pixels
        Bounds removed;
    };
    DamageRecord& damageRecord() const { return damage_; }
    // Marks what this object draws as changed; its ancestors learn that something below did.
    void markChanged();

  protected:
    friend class Group;
    ObjectKind kind_;
    float anchorX_ = 0.5f;
    float anchorY_ = 0.5f;
    Group* parent_ = nullptr;
    unsigned long serial_ = nextSerial();
    // Renderer bookkeeping, not part of the object's value.
    mutable DamageRecord damage_;

  private:
    friend void noteDrawnChange(DisplayObject& owner);
    void markBelow();
    static unsigned long nextSerial();
};

// Axis-aligned bounds of a local rectangle after a transform.
Bounds transformBounds(const Affine& m, const Bounds& local);

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;
using DisplayObjectWeak = std::weak_ptr<DisplayObject>;

}  // namespace platform
