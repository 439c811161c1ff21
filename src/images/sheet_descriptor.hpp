// A sprite sheet's descriptor: where each frame of one packaged texture lies and which name it
// has. Read from the "<texture without .png>.sheet.json" file beside the texture.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/display/sheet.hpp"

namespace app {

// Whole texture pixels. The source fields are set only on a trimmed frame.
struct SheetFrameRecord {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::optional<int> sourceX, sourceY, sourceWidth, sourceHeight;
};

struct SheetDescriptor {
    std::string texture;  // pack path of the PNG
    int sheetContentWidth = 0;
    int sheetContentHeight = 0;
    std::vector<SheetFrameRecord> frames;  // frame 1 first
    // Frame name -> frame number (1-based).
    std::map<std::string, int, std::less<>> frameIndex;

    bool empty() const { return frames.empty(); }
    // nullopt for a name the sheet lacks.
    std::optional<int> getFrameIndex(std::string_view name) const;
    // The rectangles for the display's image sheet, in frame order.
    std::vector<platform::SheetFrame> sheetFrames() const;

    // nullopt, with `error` set, when the record is not a valid descriptor: a missing or
    // mistyped field, a frame without a name, a repeated name, an empty rectangle or one
    // outside the texture.
    static std::optional<SheetDescriptor> fromJson(const nlohmann::ordered_json& record,
                                                   std::string& error);
};

}  // namespace app
