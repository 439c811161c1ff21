/*
 * Turns a sheet's JSON record into a checked SheetDescriptor and answers lookups from it. fromJson
 * reads the texture size first, because readFrame checks each rectangle against it, and then
 * numbers the frames in file order. The first bad frame rejects the whole sheet, so a returned
 * descriptor has unique names and rectangles inside the texture.
 */
#include "images/sheet_descriptor.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/file_numbers.hpp"

namespace app {
namespace {

// A whole number, held to the sane range; nullopt otherwise (also for 1.5 or "1").
std::optional<int> wholeNumber(const nlohmann::ordered_json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number()) {
        return std::nullopt;
    }
    const double v = it->get<double>();
    // The test is on the value and not on how it is written, so 3.0 passes as 3.
    if (!std::isfinite(v) || v != std::floor(v)) {
        return std::nullopt;
    }
    return platform::saneWhole(v);
}

bool readFrame(const nlohmann::ordered_json& f, const SheetDescriptor& sheet, SheetFrameRecord& out,
               std::string& error) {
    // The order matters: f is const, and operator[] on a const object must not be given a key it
    // lacks.
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string()) {
        error = "a frame without a name";
        return false;
    }
    out.name = f["name"].get<std::string>();
    const auto x = wholeNumber(f, "x");
    const auto y = wholeNumber(f, "y");
    const auto w = wholeNumber(f, "width");
    const auto h = wholeNumber(f, "height");
    if (!x || !y || !w || !h) {
        error = "frame \"" + out.name + "\" lacks a whole x, y, width or height";
        return false;
    }
    // The limit is found by subtracting, so no sum of position and size can overflow. In a texture
    // 100 wide a frame 30 wide may start at 0 to 70; one wider than the texture gets a negative
    // limit, which no x >= 0 meets.
    if (*w < 1 || *h < 1 || *x < 0 || *y < 0 || *x > sheet.sheetContentWidth - *w ||
        *y > sheet.sheetContentHeight - *h) {
        error = "frame \"" + out.name + "\" lies outside the texture";
        return false;
    }
    out.x = *x;
    out.y = *y;
    out.width = *w;
    out.height = *h;
    // The source fields are optional: a missing or mistyped one stays unset and does not reject
    // the frame.
    out.sourceX = wholeNumber(f, "sourceX");
    out.sourceY = wholeNumber(f, "sourceY");
    out.sourceWidth = wholeNumber(f, "sourceWidth");
    out.sourceHeight = wholeNumber(f, "sourceHeight");
    return true;
}

}  // namespace

std::optional<int> SheetDescriptor::getFrameIndex(std::string_view name) const {
    const auto it = frameIndex.find(name);
    if (it == frameIndex.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<platform::SheetFrame> SheetDescriptor::sheetFrames() const {
    std::vector<platform::SheetFrame> out;
    out.reserve(frames.size());
    for (const auto& f : frames) {
        out.push_back({f.x, f.y, f.width, f.height});
    }
    return out;
}

std::optional<SheetDescriptor> SheetDescriptor::fromJson(const nlohmann::ordered_json& record,
                                                         std::string& error) {
    if (!record.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SheetDescriptor sheet;
    // A missing or non-text texture does not reject the record.
    if (const auto it = record.find("texture"); it != record.end() && it->is_string()) {
        sheet.texture = it->get<std::string>();
    }
    const auto w = wholeNumber(record, "sheetContentWidth");
    const auto h = wholeNumber(record, "sheetContentHeight");
    if (!w || !h || *w < 1 || *h < 1) {
        error = "no sheetContentWidth or sheetContentHeight";
        return std::nullopt;
    }
    sheet.sheetContentWidth = *w;
    sheet.sheetContentHeight = *h;
    const auto frames = record.find("frames");
    if (frames == record.end() || !frames->is_array()) {
        error = "no frames list";
        return std::nullopt;
    }
    // An empty list is accepted and gives a sheet for which empty() is true.
    for (const auto& f : *frames) {
        SheetFrameRecord frame;
        if (!readFrame(f, sheet, frame, error)) {
            return std::nullopt;
        }
        // Taken before the frame is added, so the first one gets 0 + 1 = 1.
        const int number = static_cast<int>(sheet.frames.size()) + 1;
        // emplace leaves an existing name alone and reports false, which is how a repeat is found.
        // It must run before the frame, and its name with it, is moved away below.
        if (!sheet.frameIndex.emplace(frame.name, number).second) {
            error = "frame name \"" + frame.name + "\" is used twice";
            return std::nullopt;
        }
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

}  // namespace app
