// The writer of stage files: the timeline player's stage as the record that its reader
// (TimelinePlayer::load and loadFrom) turns back into the same stage. The format is described in
// docs/stage-format.md. The stage editor saves and keeps its history with it.
#pragma once

#include "logic/director_stage.hpp"

namespace app {

class TimelinePlayer;

// scenedata (sheet records with their sequences), leveldata (entries by id) and eventdata (slot
// -> id -> event), keys in ascending order.
StageJson writeStage(const TimelinePlayer& player);

}  // namespace app
