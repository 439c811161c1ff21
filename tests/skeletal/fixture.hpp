// A small figure for the skeletal tests: a two-bone skeleton, its atlas on one in-memory
// picture, and a capture of the log lines.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../support/log_capture.hpp"
#include "../support/pictures.hpp"
#include "platform/display/picture.hpp"
#include "platform/skeletal/animation_state.hpp"
#include "platform/skeletal/atlas.hpp"
#include "platform/skeletal/skeleton.hpp"
#include "platform/skeletal/skeleton_data.hpp"

namespace skeletal_test {

using test_support::putPicture;

// body: 40 × 20 upright; hand-region: 20 × 10 stored turned (10 × 20 in the page);
// fist: 8 × 8 trimmed from a 10 × 10 original.
inline constexpr std::string_view kAtlas = R"(
fig.png
size: 64, 64
format: RGBA8888
filter: Linear, Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
hand-region
  rotate: true
  xy: 40, 0
  size: 20, 10
fist
  xy: 0, 20
  size: 8, 8
  orig: 10, 10
  offset: 1, 1
)";

// root at (10, 20) turned 90°; arm 100 along it, turned 30° more, stretched 2× along itself.
inline constexpr std::string_view kSkeleton = R"({
  "skeleton": { "width": 200, "height": 100 },
  "bones": [
    { "name": "root", "x": 10, "y": 20, "rotation": 90 },
    { "name": "arm", "parent": "root", "x": 100, "rotation": 30, "scaleX": 2, "length": 50 }
  ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "body" },
    { "name": "hand", "bone": "arm", "attachment": "hand", "color": "ff000080" }
  ],
  "skins": { "default": {
    "body": { "body": { "width": 40, "height": 20 } },
    "hand": { "hand": { "x": 10, "width": 20, "height": 10, "path": "hand-region" },
              "fist": { "width": 10, "height": 10 } }
  } },
  "animations": {
    "wave": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
    "step": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0, "curve": "stepped" },
                                              { "time": 1, "angle": 90 } ] } } },
    "smooth": { "bones": { "arm": { "rotate": [
        { "time": 0, "angle": 0, "curve": [0.3333333, 0, 0.6666667, 1] }, { "time": 1, "angle": 90 } ] } } },
    "symmetric": { "bones": { "arm": { "rotate": [
        { "time": 0, "angle": 0, "curve": [0.5, 0, 0.5, 1] }, { "time": 1, "angle": 90 } ] } } },
    "spin": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 170 }, { "time": 1, "angle": -170 } ] } } },
    "move": { "bones": {
        "root": { "translate": [ { "time": 0 }, { "time": 1, "x": 10, "y": -20 } ] },
        "arm": { "scale": [ { "time": 0 }, { "time": 1, "x": 3, "y": 2 } ] } } },
    "late": { "bones": { "arm": { "rotate": [ { "time": 0.5, "angle": 40 }, { "time": 1, "angle": 40 } ] } } },
    "fist": { "slots": { "hand": { "attachment": [ { "time": 0, "name": "fist" }, { "time": 0.5, "name": null } ] } } },
    "pose0": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 0 } ] } } },
    "pose90": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 90 }, { "time": 1, "angle": 90 } ] } } },
    "raise": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 60 }, { "time": 0.5, "angle": 60 } ] } } },
    "body": { "bones": { "root": { "rotate": [ { "time": 0, "angle": 45 } ] },
                         "arm": { "rotate": [ { "time": 0, "angle": 10 } ] } } },
    "talk": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 70 } ] } } }
  }
})";

using test_support::LogCapture;

// Each member is built from the ones above it, so the declaration order is also the loading order:
// store, picture, atlas, skeleton data. Moving a member up would make it use one that is not yet
// constructed. A test that makes its own Figure starts from a fresh store and freshly loaded data.
struct Figure {
    // The root does not exist, so no picture can come from disk and the tests do not depend on
    // image files.
    platform::PictureStore pictures{"/nonexistent-root"};
    // Stored before the atlas is loaded and under the same name that the load asks for. Its 64 ×
    // 64 pixels match the page size in kAtlas, so the page gets a sheet.
    platform::PicturePtr picture = putPicture(pictures, "spines/fig.png", 64, 64);
    // Kept as a member because tests also load other skeleton texts against it. Its region names
    // are body, hand-region and fist.
    platform::skeletal::AtlasPtr atlas =
        platform::skeletal::Atlas::loadWithImage(kAtlas, pictures, "spines/fig.png");
    // An attachment finds its region by its path, or by its own name when it has none: hand uses
    // hand-region, while body and fist use their own names. Attachments keep the order of the text
    // within a slot, so in the hand slot index 0 is hand and index 1 is fist. Tests rely on these
    // numbers. No scale is passed, so lengths stay as written.
    platform::skeletal::SkeletonDataPtr data =
        platform::skeletal::SkeletonData::load(kSkeleton, *atlas);
};

}  // namespace skeletal_test
