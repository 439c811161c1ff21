// The stage records: sequences derived from frame names, and the two shipped stage files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "logic/director_stage.hpp"

namespace timeline_test {
namespace {

using app::StageJson;

// Builds a sheet whose frames are numbered from 1 in the order given and returns the derived frame
// lists by name. The timing fields are the same for every derived sequence, so they are checked
// here once for all callers.
std::map<std::string, std::vector<int>> derived(const std::vector<std::string>& names) {
    app::SheetDescriptor sheet;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Frame numbers start at 1, so the first name is frame 1.
        sheet.frameIndex[names[i]] = static_cast<int>(i + 1);
    }
    std::map<std::string, std::vector<int>> out;
    for (const auto& s : app::deriveSequences(sheet)) {
        EXPECT_EQ(s.time, 300);
        EXPECT_EQ(s.loopCount, 1);
        EXPECT_EQ(s.loopDirection, "forward");
        out[s.name] = s.frames;
    }
    return out;
}

// The first run of digits in a name is its position and the name without that run is the sequence.
// Frames are ordered by position, not by their place in the sheet.
TEST(StageRecords, SequencesAreDerivedFromTheDigitRunsOfFrameNames) {
    using Sequences = std::map<std::string, std::vector<int>>;
    // boat1 is frame 2, boat2 is frame 3 and boat3 is frame 1, which gives 2, 3, 1.
    EXPECT_EQ(derived({"boat3", "boat1", "boat2"}), (Sequences{{"boat", {2, 3, 1}}}));
    // Names without digits do not group, even with a common beginning; each becomes a sequence of
    // one frame.
    EXPECT_EQ(derived({"tickoff", "tickon"}), (Sequences{{"tickoff", {1}}, {"tickon", {2}}}));
    // Every occurrence of the run goes: "a1b1" is stem "ab" at position 1.
    EXPECT_EQ(derived({"a1b1", "ab2"}), (Sequences{{"ab", {1, 2}}}));
    // Position 0 sorts first; "game1-0" keeps "game-0" as its stem.
    EXPECT_EQ(derived({"lsign1", "lsign0"}), (Sequences{{"lsign", {2, 1}}}));
    EXPECT_EQ(derived({"game1-0"}), (Sequences{{"game-0", {1}}}));
}

TEST(StageRecords, SlotKeysAndEffectDetailsReadAsTheFormatSays) {
    EXPECT_EQ(app::slotFromKey("700"), 700);
    // The whole key has to be a number; a leading digit is not enough.
    EXPECT_EQ(app::slotFromKey("7a"), std::nullopt);
    EXPECT_EQ(app::slotFromKey(""), std::nullopt);
    // Missing details and incomplete details differ. With null the three random and flicker flags
    // are on, but once an object is given, a flag it leaves out is off.
    const auto defaults = app::EffectDetails::fromJson(nullptr);
    EXPECT_FALSE(defaults.emphasis);
    EXPECT_TRUE(defaults.fillcolorrand && defaults.randrotation && defaults.flicker);
    EXPECT_EQ(defaults.duration, 200);
    const auto given = app::EffectDetails::fromJson({{"type", "pop"}, {"duration", 90}});
    EXPECT_FALSE(given.emphasis) << "any type but emphasis explodes";
    EXPECT_FALSE(given.fillcolorrand || given.randrotation || given.flicker);
    EXPECT_EQ(given.duration, 90);
    // A setup read with members of the wrong type keeps its defaults.
    const auto setup = app::StageSetup::fromJson({{"type", "image"}, {"x", "ten"}, {"alpha", 0.5}});
    EXPECT_EQ(setup.kind, app::StageKind::Image);
    EXPECT_EQ(setup.x, 0);
    EXPECT_EQ(setup.alpha, 0.5);
}

// A file that cannot be opened gives empty text, on which parse throws, so the calling test fails
// instead of going on with an empty stage.
StageJson readJson(const std::string& relative) {
    std::ifstream in(std::string(TAMBERLO_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return StageJson::parse(text.str());
}

// Joins the picture and sound lists into one set, since a stage entry may name either kind. Blank
// lines and lines starting with '#' are not paths.
std::set<std::string> packPaths() {
    std::set<std::string> out;
    for (const char* list : {"assets/manifest/images.txt", "assets/sounds/manifest.txt"}) {
        std::ifstream in(std::string(TAMBERLO_SOURCE_DIR) + "/" + list);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#') {
                out.insert(line);
            }
        }
    }
    return out;
}

// Only the names are collected; the tests compare them with what stages ask for and do not look at
// the animation data.
std::set<std::string> animations(const std::string& figure) {
    std::set<std::string> out;
    const StageJson skeleton = readJson("assets/spines/" + figure + ".json");
    for (const auto& [name, animation] : skeleton["animations"].items()) {
        out.insert(name);
    }
    return out;
}

TEST(ShippedStages, EveryEntryNamesAPackFileAndEveryEventAnEntry) {
    const auto pack = packPaths();
    for (const std::string name : {"logo", "phonics_landing"}) {
        SCOPED_TRACE(name);
        const StageJson stage = readJson("assets/stages/" + name + ".json");
        for (const auto& [id, record] : stage["leveldata"].items()) {
            const auto setup = app::StageSetup::fromJson(record["setupdata"]);
            // Other is the kind of an entry whose type is not recognised, so a misspelt type shows
            // up here.
            EXPECT_NE(setup.kind, app::StageKind::Other) << id;
            EXPECT_TRUE(pack.contains(setup.path)) << id << " " << setup.path;
        }
        for (const auto& [slot, events] : stage["eventdata"].items()) {
            // Has to be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(app::slotFromKey(slot));
            // The slot clock moves in steps of 100, so an event at 150 would never run.
            EXPECT_EQ(*app::slotFromKey(slot) % 100, 0) << slot;
            for (const auto& [id, event] : events.items()) {
                const StageJson& setup = stage["leveldata"][id]["setupdata"];
                ASSERT_TRUE(setup.is_object()) << slot << " " << id;
                // stop cancels transitions by this tag, so each must follow the slot_id pattern,
                // as in "700_obj_1".
                EXPECT_EQ(event.value("eventtag", ""), slot + "_" + id);
                if (setup["type"] == "spine") {
                    const std::string path = setup["path"];
                    // The skeleton shares the picture's base name: "images/spines/boat.png" leads
                    // to assets/spines/boat.json.
                    const auto names = animations(std::filesystem::path(path).stem().string());
                    for (const char* key : {"animation", "animation2"}) {
                        const std::string animation = event.value(key, "");
                        // An absent key reads as "" and passes, as do one-character names, which
                        // the player ignores; anything longer must exist in the skeleton.
                        EXPECT_TRUE(animation.size() <= 1 || names.contains(animation))
                            << id << " " << animation;
                    }
                }
            }
        }
    }
}

// These ids are fixed on the intro's side, so renumbering the landing stage has to fail here.
TEST(ShippedStages, TheLandingHoldsWhatTheIntroFindsByIdAndAnimation) {
    const StageJson stage = readJson("assets/stages/phonics_landing.json");
    const auto& level = stage["leveldata"];
    for (const auto& [id, figure, animation] :
         {std::tuple{"obj_18", "boat", "forward"}, std::tuple{"obj_57", "greeny", "happyswim"}}) {
        EXPECT_EQ(level[id]["setupdata"]["type"], "spine") << id;
        // The std::string is needed because figure is a plain char pointer, and two of those
        // cannot be joined with +.
        EXPECT_EQ(level[id]["setupdata"]["path"], std::string("images/spines/") + figure + ".png");
        EXPECT_TRUE(animations(figure).contains(animation)) << id;
    }
    EXPECT_EQ(level["obj_21"]["setupdata"]["type"], "image");
    EXPECT_EQ(level["obj_22"]["setupdata"]["type"], "image");
}

}  // namespace
}  // namespace timeline_test
