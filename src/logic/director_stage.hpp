// The stage file of the timeline player as typed records: placed objects (entries), keyframe
// events on 100 ms slots and sprite-sheet records. JSON is read once here; a member of the
// wrong type is logged and read as absent. The format is described in docs/stage-format.md.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "images/sheet_registry.hpp"
#include "platform/display/sheet.hpp"

namespace app {

using StageJson = nlohmann::ordered_json;

enum class StageKind { Image, Sprite, Spine, Effect, Sound, Other };

// "image", "sprite", "spine", "effect", "sound"; anything else is Other.
StageKind stageKind(std::string_view type);

// The parameters of a star-burst effect.
struct EffectDetails {
    bool emphasis = false;  // type "emphasis"; any other type plays as "explode"
    std::vector<double> fillcolor;
    bool fillcolorrand = false;
    bool randrotation = false;
    bool flicker = false;  // extra "flicker"
    double duration = 200;
    double xscale = 1;  // "emphasis": the scale the effect settles to
    double yscale = 1;

    // The record an effect made without one carries: explode, random tint and rotation,
    // flicker, 200 ms.
    static StageJson defaultRecord();
    // What that record plays.
    static EffectDetails defaults();
    // A null record gives defaults(); a record without a duration is logged and lasts 200 ms.
    static EffectDetails fromJson(const StageJson& record);
    // The tint when `fillcolor` has at least three values (alpha defaults to 1).
    std::optional<std::array<float, 4>> tint() const;
};

// The `setupdata` of an entry: where and how its object stands before any event.
struct StageSetup {
    std::string type;
    StageKind kind = StageKind::Other;
    std::string path;
    double x = 0;
    double y = 0;
    double xscale = 1;
    double yscale = 1;
    double rotation = 0;
    double alpha = 1;
    std::string displaylevel;
    bool full_width = false;
    bool correct_x = false;
    std::string sequence;     // sprite; empty when the entry names none
    int frame = 1;            // sprite, counted from 1
    std::string name;         // effect, sound
    StageJson effectdetails;  // effect, sound; null when absent
    std::optional<double> time;

    static StageSetup fromJson(const StageJson& record);
    StageJson toJson() const;
};

// One keyframe event of one object at one slot. Property members are differences from the
// entry's setup; an absent one is not animated.
struct StageEvent {
    std::string eventtag;
    std::optional<double> start_time;
    double duration = 0;
    std::optional<double> x, y, xscale, yscale, rotation, alpha;
    int iterations = 1;
    std::string easing = "linear";
    std::optional<std::string> sequence;
    std::optional<int> frame;
    bool play = false;
    std::string animation;
    std::string animation2;

    static StageEvent fromJson(const StageJson& record);
    StageJson toJson() const;
};

// A sequence of a sheet record, as stage files give it and as derived from frame names.
struct SequenceRecord {
    std::string name;
    std::vector<int> frames;
    double time = 300;
    int loopCount = 1;
    std::string loopDirection = "forward";

    platform::SpriteSequence toSprite() const;
};

// A sprite sheet of the stage, by texture path. The sheet and descriptor are made once.
struct SheetRecord {
    std::optional<std::string> imagesheetpath;
    std::optional<std::vector<SequenceRecord>> sequence;
    platform::ImageSheetPtr current;
    SheetDescriptorPtr current_loader;

    static SheetRecord fromJson(const StageJson& record);
};

struct SceneData {
    std::map<std::string, SheetRecord, std::less<>> sprite;
    StageJson spine = StageJson::object();  // kept with the stage, never read in playback
};

// One sequence per stem of the frame names: a name's number is its first run of digits (1 when
// it has none), its stem the name with every occurrence of that run removed.
std::vector<SequenceRecord> deriveSequences(const SheetDescriptor& descriptor);

// A slot key ("700") as a number; nullopt for a key that is not a whole decimal number.
std::optional<long> slotFromKey(std::string_view key);

}  // namespace app
