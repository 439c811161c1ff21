/*
 * Turns a JSON description of a sprite sheet into one packed image and the records that say where
 * each frame lies. A layout is read and checked first, then buildSheet paints each frame on its
 * own canvas, trims it if asked, has packFrames place it and copies it onto the sheet. A frame may
 * share an earlier one's picture through "same"; later steps look that name up without checking,
 * so they depend on parseLayout having refused unknown or later names.
 */
#include "assetgen/images/sheet.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "assetgen/log.hpp"

namespace assetgen::img {

namespace {
// Empty pixels kept around frames and along the sheet's edges, so that linear filtering at a
// frame's border does not blend in its neighbour.
constexpr int kPadding = 2;
constexpr int kMaxSheetWidth = 4096;
}  // namespace

std::optional<SheetLayout> parseLayout(const nlohmann::json& record, const std::string& where) {
    auto fail = [&](const std::string& why) {
        logLine(where + ": " + why);
        return std::nullopt;
    };
    if (!record.is_object()) {
        return fail("a layout is a JSON object");
    }
    SheetLayout layout;
    layout.source = record;
    layout.texture = record.value("texture", std::string{});
    layout.drawer = record.value("drawer", std::string{});
    // At least five characters means a name before the extension. The length test must come before
    // substr, since size() - 4 would wrap around on a shorter string; descriptorPath also counts
    // on this ending.
    if (layout.texture.empty() || layout.texture.size() < 5 ||
        layout.texture.substr(layout.texture.size() - 4) != ".png") {
        return fail("\"texture\" must name a .png file");
    }
    const int defaultWidth = record.value("frameWidth", 0);
    const int defaultHeight = record.value("frameHeight", 0);
    const nlohmann::json sheetArg = record.value("arg", nlohmann::json::object());
    // A sheet whose frames come from elsewhere ("framesFrom") may list none of its own.
    const bool framesElsewhere = record.contains("framesFrom");
    const nlohmann::json noFrames = nlohmann::json::array();
    const auto frames = record.find("frames");
    // Binds a reference to one of two lists without copying, so the empty list has to be a named
    // variable that outlives it.
    const nlohmann::json& frameList = frames == record.end() ? noFrames : *frames;
    if (!frameList.is_array() || (frameList.empty() && !framesElsewhere)) {
        return fail("\"frames\" must be a list of frames");
    }
    std::set<std::string> names;
    for (const auto& entry : frameList) {
        FrameSpec frame;
        frame.width = defaultWidth;
        frame.height = defaultHeight;
        frame.arg = sheetArg;
        if (entry.is_string()) {
            frame.name = entry.get<std::string>();
        } else if (entry.is_object()) {
            frame.name = entry.value("name", std::string{});
            frame.width = entry.value("width", defaultWidth);
            frame.height = entry.value("height", defaultHeight);
            frame.trim = entry.value("trim", false);
            frame.same = entry.value("same", std::string{});
            if (auto a = entry.find("arg"); a != entry.end()) {
                if (a->is_object() && frame.arg.is_object()) {
                    // The frame's keys override the sheet's: {"a": 1, "b": 2} with {"b": 3} gives
                    // {"a": 1, "b": 3}. If either side is not an object, the frame's value
                    // replaces the sheet's whole.
                    frame.arg.update(*a);
                } else {
                    frame.arg = *a;
                }
            }
        } else {
            return fail("a frame is a name or a record");
        }
        if (frame.name.empty()) {
            return fail("a frame has no name");
        }
        // The name goes into the set before "same" is checked, so a frame would find itself there;
        // that is why the check below also compares the two names.
        if (!names.insert(frame.name).second) {
            return fail("frame name \"" + frame.name + "\" is used twice");
        }
        // A sharing frame takes its size from the other one, so its own is not checked. It may
        // point to a frame that itself shares.
        if (!frame.same.empty()) {
            if (names.count(frame.same) == 0 || frame.same == frame.name) {
                return fail("frame \"" + frame.name + "\" shares an unknown earlier frame");
            }
        } else if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxSheetWidth ||
                   frame.height > kMaxSheetWidth) {
            return fail("frame \"" + frame.name + "\" has no usable size");
        }
        layout.frames.push_back(std::move(frame));
    }
    return layout;
}

std::optional<SheetLayout> readLayout(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        logLine(file.string() + ": cannot read");
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad input gives a discarded value, which is tested
    // next.
    const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (record.is_discarded()) {
        logLine(file.string() + ": not valid JSON");
        return std::nullopt;
    }
    return parseLayout(record, file.string());
}

// Fills rows from left to right in the given order, without sorting, and returns one entry per
// input frame at the same index. buildSheet depends on that.
std::vector<PackedFrame> packFrames(const std::vector<FrameSpec>& frames, int& sheetWidth,
                                    int& sheetHeight) {
    // Row width: about square overall, never narrower than the widest frame.
    double area = 0;
    int widest = 1;
    for (const auto& f : frames) {
        if (f.same.empty()) {
            area += double(f.width + kPadding) * (f.height + kPadding);
            widest = std::max(widest, f.width + 2 * kPadding);
        }
    }
    // Four frames of 60 by 60 give an area of 4 * 62 * 62 = 15376, whose root 124 times 1.15
    // rounds up to 143. Two fit in a row, the third would need 188, and the sheet becomes 126 by
    // 126.
    const int rowWidth =
        std::min(kMaxSheetWidth, std::max(widest, int(std::ceil(std::sqrt(area) * 1.15))));
    std::vector<PackedFrame> packed;
    std::map<std::string, std::size_t> byName;
    int x = kPadding;
    int y = kPadding;
    int rowHeight = 0;
    // An empty list still gives a sheet of 1 by 1, not a size of zero.
    sheetWidth = 1;
    sheetHeight = 1;
    for (const auto& f : frames) {
        PackedFrame p;
        p.name = f.name;
        if (!f.same.empty()) {
            const PackedFrame& shared = packed[byName.at(f.same)];
            p = shared;
            p.name = f.name;
        } else {
            // A new row starts only if this one already holds a frame; otherwise a frame too wide
            // for the row would leave an empty row behind.
            if (x + f.width + kPadding > rowWidth && x > kPadding) {
                x = kPadding;
                y += rowHeight + kPadding;
                rowHeight = 0;
            }
            p.x = x;
            p.y = y;
            p.width = f.width;
            p.height = f.height;
            x += f.width + kPadding;
            rowHeight = std::max(rowHeight, f.height);
            sheetWidth = std::max(sheetWidth, p.x + p.width + kPadding);
            sheetHeight = std::max(sheetHeight, p.y + p.height + kPadding);
        }
        byName[f.name] = packed.size();
        packed.push_back(p);
    }
    return packed;
}

// Finds the smallest box around pixels that are not fully transparent. The surface must use 32-bit
// pixels with alpha in the top byte; reading them as whole integers makes the shift independent of
// byte order.
PixelBox opaqueBox(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // Nothing was painted, so the full picture is kept; a trimmed frame then never ends up with a
    // size of zero.
    if (maxX < 0) {
        return {0, 0, w, h};
    }
    // Both limits are inclusive: columns 3 to 7 are 7 - 3 + 1 = 5 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

BuiltSheet buildSheet(const SheetLayout& layout, const FramePainter& paint, const Fonts& fonts) {
    // Draw every frame first: trimming changes the sizes that the packing sees.
    std::vector<FrameSpec> sized = layout.frames;
    std::vector<std::optional<Canvas>> pictures(layout.frames.size());
    std::vector<PixelBox> boxes(layout.frames.size());
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const FrameSpec& f = layout.frames[i];
        if (!f.same.empty()) {
            continue;
        }
        Canvas c(f.width, f.height);
        paint(c.cr(), f, fonts);
        boxes[i] = f.trim ? opaqueBox(c.surface()) : PixelBox{0, 0, f.width, f.height};
        sized[i].width = boxes[i].width;
        sized[i].height = boxes[i].height;
        pictures[i].emplace(std::move(c));
    }
    int width = 0;
    int height = 0;
    std::vector<PackedFrame> packed = packFrames(sized, width, height);
    Canvas sheet(width, height);
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const FrameSpec& f = layout.frames[i];
        byName[f.name] = i;
        if (!f.same.empty()) {
            const PackedFrame& shared = packed[byName.at(f.same)];
            const std::string name = packed[i].name;
            // packFrames copied only the place and size. The earlier frame now has its trim fields
            // too, so it is copied again, with the name kept aside because the assignment
            // overwrites it.
            packed[i] = shared;
            packed[i].name = name;
            continue;
        }
        PackedFrame& p = packed[i];
        if (f.trim) {
            p.trimmed = true;
            p.sourceX = boxes[i].x;
            p.sourceY = boxes[i].y;
            p.sourceWidth = f.width;
            p.sourceHeight = f.height;
        }
        cairo_t* cr = sheet.cr();
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        cairo_clip(cr);
        // Shifts the picture so that its box lands on the packed place: with a box starting at 5
        // and a place at 64 the offset is 59, and column 5 falls on 64.
        cairo_set_source_surface(cr, pictures[i]->surface(), p.x - boxes[i].x, p.y - boxes[i].y);
        // Replaces the pixels, alpha included, instead of blending. The clip above is needed with
        // it, as the paint would otherwise also clear the frames around this one.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return BuiltSheet{std::move(sheet), std::move(packed)};
}

nlohmann::ordered_json descriptorJson(const std::string& texture, int width, int height,
                                      const std::vector<PackedFrame>& frames) {
    nlohmann::ordered_json d;
    d["texture"] = texture;
    d["sheetContentWidth"] = width;
    d["sheetContentHeight"] = height;
    d["frames"] = nlohmann::ordered_json::array();
    for (const auto& f : frames) {
        nlohmann::ordered_json r;
        r["name"] = f.name;
        r["x"] = f.x;
        r["y"] = f.y;
        r["width"] = f.width;
        r["height"] = f.height;
        // The source fields are written only for trimmed frames, so a reader can tell by their
        // absence that the frame is whole.
        if (f.trimmed) {
            r["sourceX"] = f.sourceX;
            r["sourceY"] = f.sourceY;
            r["sourceWidth"] = f.sourceWidth;
            r["sourceHeight"] = f.sourceHeight;
        }
        d["frames"].push_back(std::move(r));
    }
    return d;
}

std::string atlasText(const std::string& imageFile, int width, int height,
                      const std::vector<PackedFrame>& frames) {
    std::ostringstream out;
    out << imageFile << "\nsize: " << width << ", " << height
        << "\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n";
    for (const auto& f : frames) {
        // A frame of 100 by 80 trimmed to 60 by 50 is listed with size 60, 50 and orig 100, 80;
        // for an untrimmed one both are equal and the offset is 0.
        const int ow = f.trimmed ? f.sourceWidth : f.width;
        const int oh = f.trimmed ? f.sourceHeight : f.height;
        out << f.name << "\n  rotate: false\n  xy: " << f.x << ", " << f.y
            << "\n  size: " << f.width << ", " << f.height << "\n  orig: " << ow << ", " << oh
            << "\n  offset: " << (f.trimmed ? f.sourceX : 0) << ", " << (f.trimmed ? f.sourceY : 0)
            << "\n  index: -1\n";
    }
    return out.str();
}

// Swaps the last four characters, so "a.png" becomes "a.sheet.json". The name must have at least
// four.
std::string descriptorPath(const std::string& texture) {
    return texture.substr(0, texture.size() - 4) + ".sheet.json";
}

}  // namespace assetgen::img
