// Sprite sheets: a layout (which frames, how big, drawn by which painter) becomes one packed
// texture plus the descriptor that names every frame's rectangle in it, and for skeletal
// figures the text atlas with the same rectangles. Sheet and descriptor come from one build, so
// rectangles and texture always agree.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetgen/images/canvas.hpp"
#include "assetgen/images/fonts.hpp"

namespace assetgen::img {

struct FrameSpec {
    std::string name;
    int width = 0;
    int height = 0;
    bool trim = false;
    std::string same;    // shares the rectangle of this earlier frame
    nlohmann::json arg;  // handed to the painter (the sheet's `arg` merged under the frame's)
};

struct SheetLayout {
    std::string texture;  // pack path of the PNG
    std::string drawer;
    std::vector<FrameSpec> frames;
    nlohmann::json source;  // the layout record as read (extra keys for the painter)
};

// Reads a layout record (format in docs/sheet-format.md). Nullopt, with a log line, when it is
// malformed: no texture, no frames, a frame without a size, a repeated name, or a `same` that
// names no earlier frame.
std::optional<SheetLayout> parseLayout(const nlohmann::json& record, const std::string& where);
std::optional<SheetLayout> readLayout(const std::filesystem::path& file);

struct PackedFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool trimmed = false;
    int sourceX = 0;
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
};

struct BuiltSheet {
    Canvas canvas;
    std::vector<PackedFrame> frames;
};

// Draws one frame into a transparent surface of the frame's size.
using FramePainter = std::function<void(cairo_t*, const FrameSpec&, const Fonts&)>;

// Packs the frames in rows, in frame order, two pixels apart.
BuiltSheet buildSheet(const SheetLayout& layout, const FramePainter& paint, const Fonts& fonts);

// Where each frame goes, without drawing: frame sizes as given, no trimming.
std::vector<PackedFrame> packFrames(const std::vector<FrameSpec>& frames, int& sheetWidth,
                                    int& sheetHeight);

nlohmann::ordered_json descriptorJson(const std::string& texture, int width, int height,
                                      const std::vector<PackedFrame>& frames);

// The text atlas of a figure's texture (format in docs/skeleton-format.md).
std::string atlasText(const std::string& imageFile, int width, int height,
                      const std::vector<PackedFrame>& frames);

// The bounding box of the pixels that are not fully transparent; the whole surface when none is.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
PixelBox opaqueBox(cairo_surface_t* surface);

// "images/menu/boat.png" -> "images/menu/boat.sheet.json"
std::string descriptorPath(const std::string& texture);

}  // namespace assetgen::img
