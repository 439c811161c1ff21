/*
 * Moves display-object properties from start to target values as the frame clock advances. to()
 * stores a definition as an entry; update() passes entries to step(), which waits out the delay,
 * captures the start values, works out the position within the iteration and lets apply() write
 * the eased result. Cancel, pause and resume select entries by predicate and change only their
 * flags and times. Progress is not accumulated: it is recomputed from beginAt, so resuming shifts
 * beginAt by the time spent stopped.
 */
#include "platform/time/transitions.hpp"

#include <array>
#include <cmath>

#include "platform/core/log.hpp"

namespace platform {
namespace {

// These values index kMembers, the list returned by targetsOf() and the arrays in Entry, so all
// must keep this order. kProps is the count and stays last.
enum Prop { kX, kY, kXScale, kYScale, kRotation, kAlpha, kWidth, kHeight, kEffectParam, kProps };

// Plain members by pointer; width and height go through the object's setters.
constexpr std::array<Tracked<float> DisplayObject::*, kProps> kMembers{&DisplayObject::x,
                                                                       &DisplayObject::y,
                                                                       &DisplayObject::xScale,
                                                                       &DisplayObject::yScale,
                                                                       &DisplayObject::rotation,
                                                                       &DisplayObject::alpha,
                                                                       nullptr,
                                                                       nullptr,
                                                                       &DisplayObject::effectParam};

// Width and height must be caught before the table is used: their slots are null, and reading
// through a null member pointer is undefined.
float readProp(const DisplayObject& o, int p) {
    if (p == kWidth) {
        return o.width();
    }
    return p == kHeight ? o.height() : o.*kMembers[static_cast<std::size_t>(p)];
}

void writeProp(DisplayObject& o, int p, float v) {
    if (p == kWidth) {
        o.setWidth(v);
    } else if (p == kHeight) {
        o.setHeight(v);
    } else {
        o.*kMembers[static_cast<std::size_t>(p)] = v;
    }
}

// Listed in the order of Prop; a swapped pair would compile and animate the wrong property.
std::array<std::optional<float>, kProps> targetsOf(const TransitionDef& d) {
    return {d.x, d.y, d.xScale, d.yScale, d.rotation, d.alpha, d.width, d.height, d.effectParam};
}

}  // namespace

struct Transitions::Entry {
    std::uint64_t id = 0;
    TransitionDef def;
    EasingCurve curve = &easeLinear;  // unless def.easingFunction is set
    // Tells a time-only transition from one whose object has died, since the weak pointer locks to
    // null in both cases.
    bool hasTarget = false;
    DisplayObjectWeak target;
    // Lets byObject() match the object without locking the weak pointer.
    unsigned long serial = 0;
    std::array<std::optional<float>, kProps> targets;
    std::array<float, kProps> from{};
    std::array<float, kProps> to{};
    double beginAt = 0;  // when the delay ends; moved on by time spent paused
    double pausedAt = 0;
    bool started = false;
    bool done = false;  // completed, cancelled or its object gone
    bool selfPaused = false;
    std::uint64_t heldBy = 0;  // the pauseAll hold that stopped it

    // A personal pause and a pauseAll hold are separate reasons to stop, and both must be gone. An
    // entry still waiting out its delay counts as running.
    bool running() const { return !done && !selfPaused && heldBy == 0; }
    double ease(double t) const { return def.easingFunction ? def.easingFunction(t) : curve(t); }
};

Transitions::Transitions(const FrameClock& clock) : clock_(clock) {}

Transitions::~Transitions() = default;

TransitionHandle Transitions::to(const DisplayObjectPtr& target, TransitionDef def) {
    auto e = std::make_unique<Entry>();
    if (!(def.time >= 0)) {  // also NaN
        def.time = 0;
    }
    if (!(def.delay >= 0)) {
        def.delay = 0;
    }
    // The name and targets are read here because def is moved from just below.
    e->curve = easingByName(def.easing);
    e->targets = targetsOf(def);
    e->def = std::move(def);
    if (target) {
        e->hasTarget = true;
        e->target = target;
        e->serial = target->serial();
    }
    e->beginAt = clock_.now() + e->def.delay;
    return TransitionHandle{entries_.add(std::move(e))};
}

void Transitions::apply(Entry& e, DisplayObject* obj, double fraction) {
    if (obj == nullptr) {
        return;
    }
    // The exact-end tests below look at the eased value, not the fraction: a curve that gives 0 at
    // fraction 1 finishes on the start value. In between, going from 10 to 30 with k 0.25 writes
    // 15.
    const double k = e.ease(fraction);
    for (int p = 0; p < kProps; ++p) {
        if (!e.targets[static_cast<std::size_t>(p)]) {
            continue;
        }
        const float a = e.from[static_cast<std::size_t>(p)];
        const float b = e.to[static_cast<std::size_t>(p)];
        // The ends exactly, so a finished tween lands on its target and a loop on its start.
        const float v = k == 1 ? b : k == 0 ? a : static_cast<float>(a + (double{b} - a) * k);
        writeProp(*obj, p, v);
    }
}

bool Transitions::step(Entry& e, double nowMs) {
    if (e.done) {
        return false;
    }
    if (!e.running()) {
        return true;
    }
    DisplayObjectPtr obj;
    if (e.hasTarget) {
        // The locked pointer keeps the object alive through the whole step, callbacks included.
        obj = e.target.lock();
        if (!obj) {
            e.done = true;  // the object is gone: end without callbacks
            return false;
        }
    }
    if (nowMs < e.beginAt) {
        return true;
    }
    // Start values are read on the first update past the delay, not in to(), so changes made to
    // the object meanwhile are respected. With delta, a start of 40 and a target of 10 give an end
    // of 50.
    if (!e.started) {
        e.started = true;
        if (obj) {
            for (int p = 0; p < kProps; ++p) {
                const auto i = static_cast<std::size_t>(p);
                if (e.targets[i]) {
                    e.from[i] = readProp(*obj, p);
                    e.to[i] = e.def.delta ? e.from[i] + *e.targets[i] : *e.targets[i];
                }
            }
        }
        if (e.def.onStart) {
            e.def.onStart(obj);
            // onStart may have cancelled or paused this very transition; then nothing is written
            // in this update. A paused one goes on later without a second onStart, as started
            // stays set.
            if (!e.running()) {
                return !e.done;
            }
        }
    }
    // Measured from the end of the delay, not from the first update after it: a delay ending at
    // 100 and an update at 116 give 16 ms of progress.
    const double elapsed = nowMs - e.beginAt;
    const double time = e.def.time;
    const bool forever = e.def.iterations <= 0;
    double fraction = 1;
    bool finished = false;
    // Handled apart to avoid dividing by zero. Endless iterations of zero length never finish;
    // they write the end values on each update.
    if (time <= 0) {
        finished = !forever;
    } else {
        // With time 500 and 2 iterations, 750 ms elapsed is iteration 1 at fraction 0.5; at 1000
        // ms iteration is 2, so it finishes with fraction still 1.
        const double iteration = std::floor(elapsed / time);
        if (!forever && iteration >= e.def.iterations) {
            finished = true;
        } else {
            fraction = elapsed / time - iteration;
        }
    }
    apply(e, obj.get(), fraction);
    if (!finished) {
        return true;
    }
    // Set before onComplete, so the entry already counts as over while the callback runs.
    e.done = true;
    if (e.def.onComplete) {
        e.def.onComplete(obj);
    }
    return false;
}

void Transitions::update(double nowMs) {
    // Entries added by callbacks wait for the next update.
    if (!entries_.walk([this, nowMs](Entry& e) { step(e, nowMs); })) {
        logLine("Transitions: update called from inside a transition callback; ignored");
    }
}

template <class Pred, class Fn>
void Transitions::forEach(Pred pred, Fn fn) {
    // fn only sets flags and runs no callback, so entries_ cannot change under the loop.
    entries_.forEachLive([&](Entry& e) {
        if (pred(e)) {
            fn(e);
        }
    });
}

// With self set, this is a pause of a single transition; otherwise a pauseAll hold, which takes
// only running entries and so never replaces an earlier hold. pausedAt is written only on the
// change from running to stopped, so overlapping pauses count the time once.
void Transitions::setPaused(Entry& e, bool self, std::uint64_t hold) {
    const bool was = e.running();
    if (self) {
        e.selfPaused = true;
    } else if (was) {
        e.heldBy = hold;
    }
    if (was && !e.running()) {
        e.pausedAt = clock_.now();
    }
}

// Resuming a single transition lifts its own pause and any hold on it. Releasing holds leaves its
// own pause in place; a hold of 0 matches every hold.
void Transitions::release(Entry& e, bool self, std::uint64_t hold) {
    const bool was = e.running();
    if (self) {
        e.selfPaused = false;
        e.heldBy = 0;
    } else if (hold == 0 || e.heldBy == hold) {
        e.heldBy = 0;
    }
    // Shifted only once no reason to stop is left. Begun at 100, paused at 300 and resumed at
    // 1000, it gets beginAt 800, so 200 ms have still elapsed.
    if (!was && e.running()) {
        e.beginAt += clock_.now() - e.pausedAt;
    }
}

namespace {
auto byHandle(TransitionHandle h) {
    return [h](const auto& e) { return e.id == h.id; };
}
// Null matches nothing. The hasTarget test keeps out time-only transitions, whose serial is merely
// the default 0. A non-null object is dereferenced here, so it must still be alive.
auto byObject(const DisplayObject* o) {
    const unsigned long serial = o != nullptr ? o->serial() : 0;
    return [o, serial](const auto& e) { return o != nullptr && e.hasTarget && e.serial == serial; };
}
// An empty tag equals the default one and so selects every untagged transition.
auto byTag(std::string_view tag) {
    return [tag](const auto& e) { return e.def.tag == tag; };
}
auto any() {
    return [](const auto&) { return true; };
}
}  // namespace

void Transitions::cancel(TransitionHandle handle) {
    if (Entry* e = entries_.find(handle.id)) {
        e->done = true;
    }
    entries_.sweep();
}

void Transitions::cancelObject(const DisplayObject* object) {
    forEach(byObject(object), [](Entry& e) { e.done = true; });
    entries_.sweep();
}

void Transitions::cancelTag(std::string_view tag) {
    forEach(byTag(tag), [](Entry& e) { e.done = true; });
    entries_.sweep();
}

void Transitions::cancelAll() {
    forEach(any(), [](Entry& e) { e.done = true; });
    entries_.sweep();
}

void Transitions::pause(TransitionHandle handle) {
    forEach(byHandle(handle), [this](Entry& e) { setPaused(e, true, 0); });
}

void Transitions::pauseObject(const DisplayObject* object) {
    forEach(byObject(object), [this](Entry& e) { setPaused(e, true, 0); });
}

void Transitions::pauseTag(std::string_view tag) {
    forEach(byTag(tag), [this](Entry& e) { setPaused(e, true, 0); });
}

PauseId Transitions::pauseAll() {
    // Hold ids start at 1 because heldBy uses 0 for not held. An id is returned even if nothing
    // was running.
    const std::uint64_t hold = nextHold_++;
    forEach(any(), [this, hold](Entry& e) { setPaused(e, false, hold); });
    return PauseId{hold};
}

void Transitions::resume(TransitionHandle handle) {
    forEach(byHandle(handle), [this](Entry& e) { release(e, true, 0); });
}

void Transitions::resumeObject(const DisplayObject* object) {
    forEach(byObject(object), [this](Entry& e) { release(e, true, 0); });
}

void Transitions::resumeTag(std::string_view tag) {
    forEach(byTag(tag), [this](Entry& e) { release(e, true, 0); });
}

void Transitions::resumeAll(PauseId hold) {
    // An empty id must stop here: release() would take its 0 to mean every hold.
    if (!hold) {
        return;
    }
    forEach(any(), [this, hold](Entry& e) { release(e, false, hold.id); });
}

void Transitions::resumeAll() {
    forEach(any(), [this](Entry& e) { release(e, false, 0); });
}

bool Transitions::isActive(TransitionHandle handle) const {
    return entries_.find(handle.id) != nullptr;
}

// True for either kind of pause, false for a handle that is not found.
bool Transitions::isPaused(TransitionHandle handle) const {
    const Entry* e = entries_.find(handle.id);
    return e != nullptr && !e->running();
}

std::size_t Transitions::size() const {
    return entries_.live();
}

}  // namespace platform
