/*
 * Turns stage JSON into typed records and back again. The fromJson functions read members through
 * small helpers that report a missing, null or wrongly typed value as absent, so the caller either
 * puts in a default or keeps an empty optional. The toJson functions leave out a number of members
 * that hold their default, and reading the result brings those defaults back. Sprite sequences
 * come either from a sheet record's own list or, through deriveSequences, from the numbers in
 * frame names.
 */
#include "logic/director_stage.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/file_numbers.hpp"
#include "platform/core/log.hpp"

namespace app {
namespace {

// A JSON null counts as missing. The pointer refers into the record, so it must not outlive the
// record or a change to it.
const StageJson* member(const StageJson& record, std::string_view key) {
    if (!record.is_object()) {
        return nullptr;
    }
    const auto it = record.find(key);
    return it == record.end() || it->is_null() ? nullptr : &*it;
}

void wrongType(std::string_view key, const StageJson& value) {
    platform::logLine("Stage file: " + std::string(key) + " has the wrong type: " + value.dump());
}

// The member when it has the wanted type; one of another type is logged and left out.
template <typename IsType>
const StageJson* typed(const StageJson& record, std::string_view key, IsType isType) {
    const StageJson* v = member(record, key);
    if (v && !isType(*v)) {
        wrongType(key, *v);
        return nullptr;
    }
    return v;
}

std::optional<double> number(const StageJson& record, std::string_view key) {
    const StageJson* v = typed(record, key, [](const StageJson& j) { return j.is_number(); });
    if (!v) {
        return std::nullopt;
    }
    const double d = v->get<double>();
    // A NaN or infinity reads as absent, without a log line, so the caller's default applies.
    return std::isfinite(d) ? std::optional<double>(platform::saneNumber(d)) : std::nullopt;
}

// Goes through number(), so a fractional value is passed on to saneWhole instead of being logged
// as a wrong type.
std::optional<int> whole(const StageJson& record, std::string_view key) {
    const auto d = number(record, key);
    return d ? std::optional<int>(platform::saneWhole(*d)) : std::nullopt;
}

std::optional<std::string> text(const StageJson& record, std::string_view key) {
    const StageJson* v = typed(record, key, [](const StageJson& j) { return j.is_string(); });
    if (!v) {
        return std::nullopt;
    }
    return v->get<std::string>();
}

// Flags are written as true/false or as 1/0.
bool flag(const StageJson& record, std::string_view key) {
    const StageJson* v = member(record, key);
    if (!v) {
        return false;
    }
    if (v->is_boolean()) {
        return v->get<bool>();
    }
    if (v->is_number()) {
        // Only exactly 1 is true: 1 and 1.0 set the flag, while 0 and 2 both read as false.
        return v->get<double>() == 1;
    }
    wrongType(key, *v);
    return false;
}

// Skips the key when there is no value, so that reading the record back gives an empty optional
// and not a zero.
void put(StageJson& out, const char* key, const std::optional<double>& v) {
    if (v) {
        out[key] = *v;
    }
}

}  // namespace

// The match is exact and case-sensitive: "Sprite" gives Other.
StageKind stageKind(std::string_view type) {
    if (type == "image") {
        return StageKind::Image;
    }
    if (type == "sprite") {
        return StageKind::Sprite;
    }
    if (type == "spine") {
        return StageKind::Spine;
    }
    if (type == "effect") {
        return StageKind::Effect;
    }
    if (type == "sound") {
        return StageKind::Sound;
    }
    return StageKind::Other;
}

StageJson EffectDetails::defaultRecord() {
    return {{"type", "explode"},
            {"fillcolorrand", 1},
            {"randrotation", 1},
            {"extra", "flicker"},
            {"duration", 200}};
}

EffectDetails EffectDetails::defaults() {
    return fromJson(defaultRecord());
}

EffectDetails EffectDetails::fromJson(const StageJson& record) {
    // Anything that is not an object lands here, not just null. defaults() parses an object, so
    // the two functions call each other once at most.
    if (!record.is_object()) {
        return defaults();
    }
    EffectDetails d;
    d.emphasis = text(record, "type").value_or("explode") == "emphasis";
    if (const StageJson* c = member(record, "fillcolor"); c && c->is_array()) {
        for (const auto& v : *c) {
            // Values that are not numbers are dropped and later ones move up: [0.5, "a", 1] leaves
            // two values, too few for tint().
            if (v.is_number()) {
                d.fillcolor.push_back(v.get<double>());
            }
        }
    }
    // A record that omits these flags gets them off, although the default record turns them on.
    d.fillcolorrand = flag(record, "fillcolorrand");
    d.randrotation = flag(record, "randrotation");
    d.flicker = text(record, "extra").value_or("") == "flicker";
    if (const auto duration = number(record, "duration")) {
        d.duration = *duration;
    } else {
        platform::logLine("Stage file: effect details without a duration; playing 200 ms");
    }
    d.xscale = number(record, "xscale").value_or(1);
    d.yscale = number(record, "yscale").value_or(1);
    return d;
}

std::optional<std::array<float, 4>> EffectDetails::tint() const {
    if (fillcolor.size() < 3) {
        return std::nullopt;
    }
    return std::array<float, 4>{static_cast<float>(fillcolor[0]), static_cast<float>(fillcolor[1]),
                                static_cast<float>(fillcolor[2]),
                                fillcolor.size() > 3 ? static_cast<float>(fillcolor[3]) : 1.0f};
}

StageSetup StageSetup::fromJson(const StageJson& record) {
    StageSetup s;
    s.type = text(record, "type").value_or("");
    // The kind is derived here and not stored in the file. toJson writes type but picks the sprite
    // members by kind, so code that changes one must change the other.
    s.kind = stageKind(s.type);
    s.path = text(record, "path").value_or("");
    s.x = number(record, "x").value_or(0);
    s.y = number(record, "y").value_or(0);
    s.xscale = number(record, "xscale").value_or(1);
    s.yscale = number(record, "yscale").value_or(1);
    s.rotation = number(record, "rotation").value_or(0);
    s.alpha = number(record, "alpha").value_or(1);
    s.displaylevel = text(record, "displaylevel").value_or("");
    s.full_width = flag(record, "full_width");
    s.correct_x = flag(record, "correct_x");
    s.sequence = text(record, "sequence").value_or("");
    s.frame = whole(record, "frame").value_or(1);
    s.name = text(record, "name").value_or("");
    // Details that are not an object are passed over without a log line and stay null, which
    // EffectDetails::fromJson turns into the defaults.
    if (const StageJson* details = member(record, "effectdetails");
        details && details->is_object()) {
        s.effectdetails = *details;
    }
    s.time = number(record, "time");
    return s;
}

StageJson StageSetup::toJson() const {
    StageJson out = StageJson::object();
    out["type"] = type;
    out["path"] = path;
    out["x"] = x;
    out["y"] = y;
    out["xscale"] = xscale;
    out["yscale"] = yscale;
    out["rotation"] = rotation;
    out["alpha"] = alpha;
    if (!displaylevel.empty()) {
        out["displaylevel"] = displaylevel;
    }
    if (full_width) {
        out["full_width"] = true;
    }
    if (correct_x) {
        out["correct_x"] = true;
    }
    // fromJson reads sequence and frame for any kind, but they are written for sprites only, so
    // another kind loses them on a round trip.
    if (kind == StageKind::Sprite) {
        if (!sequence.empty()) {
            out["sequence"] = sequence;
        }
        out["frame"] = frame;
    }
    if (!name.empty()) {
        out["name"] = name;
    }
    if (!effectdetails.is_null()) {
        out["effectdetails"] = effectdetails;
    }
    put(out, "time", time);
    return out;
}

StageEvent StageEvent::fromJson(const StageJson& record) {
    StageEvent e;
    e.eventtag = text(record, "eventtag").value_or("");
    e.start_time = number(record, "start_time");
    e.duration = number(record, "duration").value_or(0);
    e.x = number(record, "x");
    e.y = number(record, "y");
    e.xscale = number(record, "xscale");
    e.yscale = number(record, "yscale");
    e.rotation = number(record, "rotation");
    e.alpha = number(record, "alpha");
    e.iterations = whole(record, "iterations").value_or(1);
    e.easing = text(record, "easing").value_or("linear");
    // Stays optional, unlike animation: an empty string in the file is kept apart from a missing
    // sequence and is written back, whereas an empty animation is left out.
    e.sequence = text(record, "sequence");
    e.frame = whole(record, "frame");
    e.play = flag(record, "play");
    e.animation = text(record, "animation").value_or("");
    e.animation2 = text(record, "animation2").value_or("");
    return e;
}

StageJson StageEvent::toJson() const {
    StageJson out = StageJson::object();
    out["eventtag"] = eventtag;
    put(out, "start_time", start_time);
    out["duration"] = duration;
    put(out, "x", x);
    put(out, "y", y);
    put(out, "xscale", xscale);
    put(out, "yscale", yscale);
    put(out, "rotation", rotation);
    put(out, "alpha", alpha);
    if (iterations != 1) {
        out["iterations"] = iterations;
    }
    if (easing != "linear") {
        out["easing"] = easing;
    }
    if (sequence) {
        out["sequence"] = *sequence;
    }
    if (frame) {
        out["frame"] = *frame;
    }
    if (play) {
        // Written as 1, which flag() reads back as true.
        out["play"] = 1;
    }
    if (!animation.empty()) {
        out["animation"] = animation;
    }
    if (!animation2.empty()) {
        out["animation2"] = animation2;
    }
    return out;
}

platform::SpriteSequence SequenceRecord::toSprite() const {
    platform::SpriteSequence s;
    s.name = name;
    s.frames = frames;
    // Start and count are taken from the list: frames 4, 5, 6 give start 4 and count 3. With no
    // frames both keep the values SpriteSequence starts with, and front() is not called on an
    // empty vector.
    if (!frames.empty()) {
        s.start = frames.front();
        s.count = static_cast<int>(frames.size());
    }
    s.time = time;
    s.loopCount = loopCount;
    // Any direction other than "bounce" plays without bouncing.
    s.bounce = loopDirection == "bounce";
    return s;
}

SheetRecord SheetRecord::fromJson(const StageJson& record) {
    SheetRecord r;
    r.imagesheetpath = text(record, "imagesheetpath");
    const StageJson* list = member(record, "sequence");
    if (!list) {
        return r;
    }
    if (!list->is_array()) {
        wrongType("sequence", *list);
        return r;
    }
    std::vector<SequenceRecord> sequences;
    for (const auto& item : *list) {
        if (!item.is_object()) {
            wrongType("sequence", item);
            // A bad item is logged and skipped; the rest of the list still loads.
            continue;
        }
        SequenceRecord s;
        s.name = text(item, "name").value_or("");
        if (const StageJson* frames = member(item, "frames"); frames && frames->is_array()) {
            for (const auto& f : *frames) {
                // The test is on the JSON type, so 3 is taken and 3.0, a floating-point value, is
                // skipped.
                if (f.is_number_integer()) {
                    s.frames.push_back(f.get<int>());
                }
            }
        }
        s.time = number(item, "time").value_or(300);
        s.loopCount = whole(item, "loopCount").value_or(1);
        s.loopDirection = text(item, "loopDirection").value_or("forward");
        sequences.push_back(std::move(s));
    }
    // Set only once a real array was read. An empty array therefore gives a present but empty
    // list, while a missing or mistyped one leaves the optional empty.
    r.sequence = std::move(sequences);
    return r;
}

// Groups frames by stem and orders them by number: "walk2" and "walk10" both go under "walk" as
// positions 2 and 10, so 2 comes first, which sorting by text would reverse. Sequences come out in
// order of stem, with the default time, loop count and direction of SequenceRecord.
std::vector<SequenceRecord> deriveSequences(const SheetDescriptor& descriptor) {
    // stem -> position -> frame number
    std::map<std::string, std::map<long, int>> stems;
    for (const auto& [name, frameNumber] : descriptor.frameIndex) {
        const auto first = name.find_first_of("0123456789");
        long position = 1;
        std::string stem = name;
        if (first != std::string::npos) {
            const auto last = name.find_first_not_of("0123456789", first);
            const std::string run =
                name.substr(first, last == std::string::npos ? std::string::npos : last - first);
            const auto parsed = std::from_chars(run.data(), run.data() + run.size(), position);
            // The run holds digits only, so the parse can fail only when the number is too big for
            // a long. The frame then takes position 1, as a name without digits does.
            if (parsed.ec != std::errc()) {
                position = 1;
            }
            // The search resumes at the place of the erased run, because the following text has
            // moved there: "a1_b1" becomes "a_b".
            for (auto at = stem.find(run); at != std::string::npos; at = stem.find(run, at)) {
                stem.erase(at, run.size());
            }
        }
        // Names that share stem and number collide: "walk1" and "walk01" both mean position 1 of
        // "walk", and the one visited later replaces the other.
        stems[stem][position] = frameNumber;
    }
    std::vector<SequenceRecord> out;
    for (auto& [stem, positions] : stems) {
        SequenceRecord s;
        s.name = stem;
        for (const auto& [position, frameNumber] : positions) {
            s.frames.push_back(frameNumber);
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::optional<long> slotFromKey(std::string_view key) {
    long value = 0;
    const auto parsed = std::from_chars(key.data(), key.data() + key.size(), value);
    // The end check refuses trailing text such as "70a", and an empty key fails the parse. A
    // leading minus is accepted, so "-5" gives -5, but a plus sign or a space is not.
    if (parsed.ec != std::errc() || parsed.ptr != key.data() + key.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace app
