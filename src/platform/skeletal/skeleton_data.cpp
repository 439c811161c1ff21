/*
 * Turns a skeleton's JSON text into shared, read-only SkeletonData, replacing the names in it by
 * indices, and by copied atlas regions, as it reads. Bones come first, then slots, the default
 * skin, the slots' setup attachments and the animations; this order is needed because each stage
 * looks names up in what the earlier ones stored. The helpers check one value at a time and throw
 * an error carrying its place in the file. The load function catches it, logs one line and hands
 * back a fresh empty object, so a half-read skeleton never reaches the caller.
 */
#include "platform/skeletal/skeleton_data.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/file_numbers.hpp"
#include "platform/core/json_text.hpp"
#include "platform/core/log.hpp"
#include "platform/files/files.hpp"

namespace platform::skeletal {

using Json = nlohmann::ordered_json;

namespace {

// A content error; `what` names the place in the file and the fault.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets functions such as parseCurve end in a call to it without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ReadError(where + ": " + what);
}

// The pointer leads into the document and is good only while that lives. A key present with the
// value null gives a pointer to a JSON null, not nullptr; callers treat the two cases differently.
const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float toFloat(const Json& value, const std::string& where) {
    if (!value.is_number()) {
        fail(where, "expected a number");
    }
    const double d = value.get<double>();
    // Tested while still a double, since converting a value beyond float's range is undefined:
    // 1e39 is refused here because float ends near 3.4e38.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
        fail(where, "number out of range");
    }
    return static_cast<float>(saneNumber(d));
}

// The fallback stands in for an absent key only; an explicit null goes to toFloat and is an error.
// It is returned as given, so callers that scale lengths multiply the result afterwards.
float number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* v = member(object, key);
    return v ? toFloat(*v, where + "." + key) : fallback;
}

float requiredNumber(const Json& object, const char* key, const std::string& where) {
    const Json* v = member(object, key);
    if (!v) {
        fail(where, std::string("missing \"") + key + "\"");
    }
    return toFloat(*v, where + "." + key);
}

// A string member; nullopt when absent or null.
std::optional<std::string> optionalString(const Json& object, const char* key,
                                          const std::string& where) {
    const Json* v = member(object, key);
    if (!v || v->is_null()) {
        return std::nullopt;
    }
    if (!v->is_string()) {
        fail(where + "." + key, "expected a text");
    }
    return v->get<std::string>();
}

// Null counts as missing here too, because optionalString gives nullopt for it; an empty text is
// accepted.
std::string requiredString(const Json& object, const char* key, const std::string& where) {
    auto s = optionalString(object, key, where);
    if (!s) {
        fail(where, std::string("missing \"") + key + "\"");
    }
    return *s;
}

// Hands back the reference it was given, so a check can be wrapped around the value where it is
// used.
const Json& expectObject(const Json& value, const std::string& where) {
    if (!value.is_object()) {
        fail(where, "expected an object");
    }
    return value;
}

const Json& expectArray(const Json& value, const std::string& where) {
    if (!value.is_array()) {
        fail(where, "expected an array");
    }
    return value;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Two digits make one channel, and alpha keeps its initial 1 when only six are given: "ff8000"
// runs the loop three times and yields 1, 128/255 (about 0.502), 0 and alpha 1.
Color parseColor(const std::string& text, const std::string& where) {
    if (text.size() != 6 && text.size() != 8) {
        fail(where, "colour must be rrggbb or rrggbbaa");
    }
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hexDigit(text[2 * i]);
        int lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            fail(where, "colour must be hexadecimal");
        }
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// A missing curve and "linear" give the same default Curve. An explicit null is neither, so it
// falls through to the error at the end.
Curve parseCurve(const Json& key, const std::string& where) {
    const Json* c = member(key, "curve");
    if (!c || (c->is_string() && *c == "linear")) {
        return {};
    }
    if (c->is_string() && *c == "stepped") {
        return {.type = Curve::Type::Stepped};
    }
    if (c->is_array() && c->size() == 4) {
        Curve curve{.type = Curve::Type::Bezier};
        curve.cx1 = toFloat((*c)[0], where + ".curve");
        curve.cy1 = toFloat((*c)[1], where + ".curve");
        curve.cx2 = toFloat((*c)[2], where + ".curve");
        curve.cy2 = toFloat((*c)[3], where + ".curve");
        // With both x values in 0..1 the Bezier never runs backwards in time, so one moment has
        // one value. The y values are left free and may overshoot.
        if (curve.cx1 < 0 || curve.cx1 > 1 || curve.cx2 < 0 || curve.cx2 > 1) {
            fail(where + ".curve", "control x values must lie in 0..1");
        }
        return curve;
    }
    fail(where + ".curve", "expected \"linear\", \"stepped\" or four numbers");
}

// A key without a time sits at 0, so the first key of a timeline may omit it.
float keyTime(const Json& key, const std::string& where) {
    float t = number(key, "time", 0, where);
    if (t < 0) {
        fail(where + ".time", "must not be negative");
    }
    return t;
}

}  // namespace

// Reads the JSON document into SkeletonData, throwing ReadError at the first fault.
class SkeletonReader {
  public:
    // Use one reader for one document: slots_ only grows, so a second read would put its names out
    // of step with the new slot indices. The atlas is kept by reference and must outlive the
    // reader.
    SkeletonReader(const Atlas& atlas, float scale) : atlas_(atlas), scale_(scale) {}

    // Fills `out` in place and may throw with part of it written; the caller must then discard the
    // object.
    void read(const Json& root, SkeletonData& out) {
        expectObject(root, "file");
        if (const Json* s = member(root, "skeleton")) {
            expectObject(*s, "skeleton");
            out.width_ = number(*s, "width", 0, "skeleton") * scale_;
            out.height_ = number(*s, "height", 0, "skeleton") * scale_;
        }
        const Json* bones = member(root, "bones");
        if (!bones) {
            fail("file", "missing \"bones\"");
        }
        readBones(expectArray(*bones, "bones"), out);
        if (const Json* slots = member(root, "slots")) {
            readSlots(expectArray(*slots, "slots"), out);
        }
        // Gives every slot a list, empty at first, before readSkin indexes them by slot. It runs
        // even when the file has no skins, so lookups find an empty list.
        out.skin_.slots.resize(out.slots_.size());
        if (const Json* skins = member(root, "skins")) {
            expectObject(*skins, "skins");
            // Skins under other names are not read, and their contents are not checked.
            if (const Json* skin = member(*skins, "default")) {
                readSkin(expectObject(*skin, "skins.default"), out);
            }
        }
        // Setup attachments can be resolved only now, since the slots name them before the skin's
        // lists exist. With "sword" and "axe" read in that order for a slot, "axe" becomes index
        // 1. A slot that names none keeps -1.
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i]) {
                int a = out.skin_.find(static_cast<int>(i), *slots_[i]);
                if (a < 0) {
                    fail("slots." + out.slots_[i].name,
                         "setup attachment \"" + *slots_[i] + "\" is not in the default skin");
                }
                out.slots_[i].attachment = a;
            }
        }
        if (const Json* anims = member(root, "animations")) {
            for (const auto& [name, anim] : expectObject(*anims, "animations").items()) {
                for (const auto& known : out.animations_) {
                    if (known.name() == name) {
                        fail("animations", "\"" + name + "\" is listed twice");
                    }
                }
                out.animations_.push_back(readAnimation(name, anim, out));
            }
        }
    }

  private:
    // A parent is searched among the bones stored so far, so a bone naming itself or a later one
    // is refused. A parent's index is therefore lower than its child's: there are no cycles, and
    // one forward pass meets parents first.
    void readBones(const Json& bones, SkeletonData& out) {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const std::string where = "bones[" + std::to_string(i) + "]";
            const Json& b = expectObject(bones[i], where);
            BoneData d;
            d.name = requiredString(b, "name", where);
            // Slots, timelines and parents refer to bones by name and findBone stops at the first
            // match, so a second bone of that name would be unreachable.
            if (out.findBone(d.name) >= 0) {
                fail(where, "bone \"" + d.name + "\" is listed twice");
            }
            if (auto parent = optionalString(b, "parent", where)) {
                d.parent = out.findBone(*parent);
                if (d.parent < 0) {
                    fail(where, "parent \"" + *parent + "\" is not a bone listed before it");
                }
            }
            // The load scale applies to positions and length, not to angles or scale factors: at
            // scale 0.5 an x of 40 becomes 20, while a scaleX of 2 stays 2.
            d.x = number(b, "x", 0, where) * scale_;
            d.y = number(b, "y", 0, where) * scale_;
            d.rotation = number(b, "rotation", 0, where);
            d.scaleX = number(b, "scaleX", 1, where);
            d.scaleY = number(b, "scaleY", 1, where);
            d.length = number(b, "length", 0, where) * scale_;
            out.bones_.push_back(std::move(d));
        }
    }

    void readSlots(const Json& slots, SkeletonData& out) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const std::string where = "slots[" + std::to_string(i) + "]";
            const Json& s = expectObject(slots[i], where);
            SlotData d;
            d.name = requiredString(s, "name", where);
            if (out.findSlot(d.name) >= 0) {
                fail(where, "slot \"" + d.name + "\" is listed twice");
            }
            std::string bone = requiredString(s, "bone", where);
            d.bone = out.findBone(bone);
            if (d.bone < 0) {
                fail(where, "bone \"" + bone + "\" does not exist");
            }
            if (auto color = optionalString(s, "color", where)) {
                d.color = parseColor(*color, where + ".color");
            }
            // Pushed for each slot, nullopt included, so that index i means the same slot here and
            // in out.slots_; read() relies on that.
            slots_.push_back(optionalString(s, "attachment", where));
            out.slots_.push_back(std::move(d));
        }
    }

    // The outer keys are slot names and the inner ones attachment names. Needs the slots read and
    // the skin's lists already sized.
    void readSkin(const Json& skin, SkeletonData& out) {
        for (const auto& [slotName, attachments] : skin.items()) {
            const std::string where = "skins.default." + slotName;
            int slot = out.findSlot(slotName);
            if (slot < 0) {
                fail(where, "slot \"" + slotName + "\" does not exist");
            }
            for (const auto& [name, a] : expectObject(attachments, where).items()) {
                const std::string at = where + "." + name;
                expectObject(a, at);
                RegionAttachment r;
                r.name = name;
                r.x = number(a, "x", 0, at) * scale_;
                r.y = number(a, "y", 0, at) * scale_;
                r.rotation = number(a, "rotation", 0, at);
                r.scaleX = number(a, "scaleX", 1, at);
                r.scaleY = number(a, "scaleY", 1, at);
                // Width and height have no fallback; an attachment without them is an error.
                r.width = requiredNumber(a, "width", at) * scale_;
                r.height = requiredNumber(a, "height", at) * scale_;
                // The path lets an attachment show a region of another name: "hand" with path
                // "hand_open" is still found as "hand" but draws from "hand_open".
                std::string path = optionalString(a, "path", at).value_or(name);
                const AtlasRegion* region = atlas_.findRegion(path);
                if (!region) {
                    fail(at, "region \"" + path + "\" is not in the atlas");
                }
                r.region = *region;
                // The position in this list is the index that setup attachments and attachment
                // keys store, so the lists must not be reordered or thinned out afterwards.
                out.skin_.slots[static_cast<std::size_t>(slot)].push_back(std::move(r));
            }
        }
    }

    // Resolves names against `out`, so bones, slots and skin must be complete before the call. A
    // bone gives up to three timelines, one for each property it animates; other members of its
    // object are passed over.
    Animation readAnimation(const std::string& name, const Json& anim, const SkeletonData& out) {
        const std::string where = "animations." + name;
        expectObject(anim, where);
        std::vector<BoneTimeline> boneTimelines;
        std::vector<AttachmentTimeline> attachmentTimelines;
        if (const Json* bones = member(anim, "bones")) {
            for (const auto& [boneName, timelines] :
                 expectObject(*bones, where + ".bones").items()) {
                const std::string at = where + ".bones." + boneName;
                int bone = out.findBone(boneName);
                if (bone < 0) {
                    fail(at, "bone \"" + boneName + "\" does not exist");
                }
                expectObject(timelines, at);
                using P = BoneTimeline::Property;
                for (auto [key, property] :
                     {std::pair{"rotate", P::Rotate}, std::pair{"translate", P::Translate},
                      std::pair{"scale", P::Scale}}) {
                    if (const Json* keys = member(timelines, key)) {
                        BoneTimeline t;
                        t.bone = bone;
                        t.property = property;
                        t.keys = readBoneKeys(*keys, property, at + "." + key);
                        // Timelines without keys are dropped, here and for attachments below, so
                        // those handed to Animation have at least one key.
                        if (!t.keys.empty()) {
                            boneTimelines.push_back(std::move(t));
                        }
                    }
                }
            }
        }
        if (const Json* slots = member(anim, "slots")) {
            for (const auto& [slotName, timelines] :
                 expectObject(*slots, where + ".slots").items()) {
                const std::string at = where + ".slots." + slotName;
                int slot = out.findSlot(slotName);
                if (slot < 0) {
                    fail(at, "slot \"" + slotName + "\" does not exist");
                }
                if (const Json* keys = member(expectObject(timelines, at), "attachment")) {
                    AttachmentTimeline t;
                    t.slot = slot;
                    t.keys = readAttachmentKeys(*keys, slot, out, at + ".attachment");
                    if (!t.keys.empty()) {
                        attachmentTimelines.push_back(std::move(t));
                    }
                }
            }
        }
        return Animation(name, std::move(boneTimelines), std::move(attachmentTimelines));
    }

    std::vector<BoneKey> readBoneKeys(const Json& keys, BoneTimeline::Property property,
                                      const std::string& where) {
        using P = BoneTimeline::Property;
        std::vector<BoneKey> out;
        expectArray(keys, where);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            const Json& k = expectObject(keys[i], at);
            BoneKey key{.time = keyTime(k, at), .curve = parseCurve(k, at)};
            // A rotation has a single value, which travels in x; y keeps its default.
            if (property == P::Rotate) {
                key.x = number(k, "angle", 0, at);
            } else {
                // A missing axis takes the neutral value, 1 for scale and 0 for translate, and
                // only translate is a length that needs the load scale. At scale 0.5 a translate x
                // of 30 is stored as 15, while a scale key with only x = 2 is stored as 2 and 1.
                float fallback = property == P::Scale ? 1.0f : 0.0f;
                float factor = property == P::Translate ? scale_ : 1.0f;
                key.x = number(k, "x", fallback, at) * factor;
                key.y = number(k, "y", fallback, at) * factor;
            }
            out.push_back(key);
        }
        // The file may list keys in any order. The sort is stable, so keys with equal times keep
        // their file order: 0.5, 0, 0.5 becomes 0, then the first 0.5, then the second.
        std::stable_sort(out.begin(), out.end(),
                         [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
        return out;
    }

    std::vector<AttachmentKey> readAttachmentKeys(const Json& keys, int slot,
                                                  const SkeletonData& data,
                                                  const std::string& where) {
        std::vector<AttachmentKey> out;
        expectArray(keys, where);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            const Json& k = expectObject(keys[i], at);
            AttachmentKey key{.time = keyTime(k, at)};
            // Without a name, or with null, the lookup is skipped and the key keeps its default
            // attachment.
            if (auto name = optionalString(k, "name", at)) {
                // The index counts within this slot's list only and means nothing for another
                // slot.
                key.attachment = data.skin_.find(slot, *name);
                if (key.attachment < 0) {
                    fail(at, "attachment \"" + *name + "\" is not in the slot's skin");
                }
            }
            out.push_back(key);
        }
        std::stable_sort(
            out.begin(), out.end(),
            [](const AttachmentKey& a, const AttachmentKey& b) { return a.time < b.time; });
        return out;
    }

    const Atlas& atlas_;
    float scale_;
    std::vector<std::optional<std::string>> slots_;  // setup attachment names, by slot
};

SkeletonDataPtr SkeletonData::load(std::string_view json, const Atlas& atlas, float scale,
                                   std::string_view source) {
    auto data = std::make_shared<SkeletonData>();
    try {
        // Thrown inside the try so that a bad scale, NaN included, takes the same path as a bad
        // file: one log line and empty data.
        if (!std::isfinite(scale) || scale <= 0) {
            throw ReadError("scale " + std::to_string(scale) + " is not a positive number");
        }
        std::string error;
        const auto root = parseJson(json, error);
        if (!root) {
            throw ReadError("not valid JSON: " + error);
        }
        SkeletonReader(atlas, scale).read(*root, *data);
    } catch (const std::exception& e) {  // ReadError, or a JSON type fault not caught above
        logLine("Skeleton " + std::string(source) + ": " + e.what() + "; the figure is left empty");
        // A new object rather than `data`, which may already hold bones when the fault lay further
        // on; empty() would then be false.
        return std::make_shared<const SkeletonData>();
    }
    return data;
}

// Logs only the failure to read; faults in the content are logged by load, which gets the quoted
// path as its source so that the line names the file.
SkeletonDataPtr SkeletonData::loadFile(const Files& files, std::string_view path,
                                       const Atlas& atlas, float scale) {
    std::optional<std::string> text = files.readText(path);
    if (!text) {
        logLine("Skeleton \"" + std::string(path) + "\" cannot be read; the figure is left empty");
        return std::make_shared<const SkeletonData>();
    }
    return load(*text, atlas, scale, "\"" + std::string(path) + "\"");
}

std::vector<std::string> SkeletonData::animationNames() const {
    std::vector<std::string> names;
    names.reserve(animations_.size());
    for (const auto& a : animations_) {
        names.push_back(a.name());
    }
    return names;
}

// A linear scan that is also used during loading, when it sees just the bones stored so far;
// readBones depends on that.
int SkeletonData::findBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Points into this object's own vector, so the caller must keep the SkeletonData alive while using
// it.
const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& a : animations_) {
        if (a.name() == name) {
            return &a;
        }
    }
    return nullptr;
}

// The range check makes a slot of -1, as findSlot returns for an unknown name, give -1 instead of
// reading outside the vector.
int Skin::find(int slot, std::string_view name) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) {
        return -1;
    }
    const auto& list = slots[static_cast<std::size_t>(slot)];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace platform::skeletal
