/*
 * Builds one JSON record from the stage data a timeline player holds, without changing the player.
 * Sheet records are converted by sheetToJson, while level entries and events supply their own JSON
 * through toJson. The three finished parts are then moved into the result.
 */
#include "logic/stage_writer.hpp"

#include <string>

#include "logic/director.hpp"

namespace app {
namespace {

StageJson sheetToJson(const SheetRecord& record) {
    StageJson out = StageJson::object();
    if (record.imagesheetpath) {
        out["imagesheetpath"] = *record.imagesheetpath;
    }
    // An absent sequence leaves the key out, while a present but empty one writes an empty list,
    // so the two stay distinct.
    if (record.sequence) {
        StageJson list = StageJson::array();
        for (const SequenceRecord& sequence : *record.sequence) {
            StageJson frames = StageJson::array();
            for (const int frame : sequence.frames) {
                frames.push_back(frame);
            }
            list.push_back({{"name", sequence.name},
                            {"frames", std::move(frames)},
                            {"time", sequence.time},
                            {"loopCount", sequence.loopCount},
                            {"loopDirection", sequence.loopDirection}});
        }
        out["sequence"] = std::move(list);
    }
    return out;
}

}  // namespace

StageJson writeStage(const TimelinePlayer& player) {
    StageJson sprite = StageJson::object();
    for (const auto& [texture, record] : player.scenedata.sprite) {
        sprite[texture] = sheetToJson(record);
    }
    StageJson level = StageJson::object();
    for (const auto& [id, entry] : player.leveldata) {
        // The double braces make an object with the single key setupdata; one pair would make a
        // two-item array.
        level[id] = {{"setupdata", entry.setupdata.toJson()}};
    }
    StageJson events = StageJson::object();
    for (const auto& [slot, slotEvents] : player.eventdata) {
        // A slot without events gets no key at all.
        if (slotEvents.empty()) {
            continue;
        }
        StageJson byId = StageJson::object();
        for (const auto& [id, event] : slotEvents) {
            byId[id] = event.toJson();
        }
        // JSON keys are text, so slot 3 is written under "3".
        events[std::to_string(slot)] = std::move(byId);
    }
    StageJson out = StageJson::object();
    out["scenedata"] = {{"sprite", std::move(sprite)}, {"spine", player.scenedata.spine}};
    out["leveldata"] = std::move(level);
    out["eventdata"] = std::move(events);
    return out;
}

}  // namespace app
