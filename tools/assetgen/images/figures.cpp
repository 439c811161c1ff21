/*
 * Fills in the sizes of a skeleton's attachments from the sheet of parts they are drawn with. The
 * file overload reads and parses the JSON, then passes it to the other one, which walks skins,
 * slots and attachments and looks each one up by name among the frames. The first problem found is
 * logged and ends the work with an empty result, so a caller never receives a half-completed
 * skeleton.
 */
#include "assetgen/images/figures.hpp"

#include <fstream>
#include <map>

#include "assetgen/log.hpp"

namespace assetgen::img {

std::optional<nlohmann::ordered_json> completeSkeleton(nlohmann::ordered_json skeleton,
                                                       const SheetLayout& parts,
                                                       const std::string& where) {
    // The map points into parts.frames, which must stay unchanged during the call. If two frames
    // share a name, the later one is used.
    std::map<std::string, const FrameSpec*> frames;
    for (const auto& f : parts.frames) {
        frames[f.name] = &f;
    }
    // On a value that is not an object, find returns end(), so it may run before the is_object
    // test below.
    auto skins = skeleton.find("skins");
    if (!skeleton.is_object() || !skeleton.contains("bones") || skins == skeleton.end() ||
        !skins->is_object()) {
        logLine(where + ": a skeleton needs \"bones\" and \"skins\"");
        return std::nullopt;
    }
    for (auto& [skinName, skin] : skins->items()) {
        if (!skin.is_object()) {
            logLine(where + ": skin \"" + skinName + "\" is not an object");
            return std::nullopt;
        }
        for (auto& [slotName, attachments] : skin.items()) {
            if (!attachments.is_object()) {
                logLine(where + ": slot \"" + slotName + "\" of the skin is not an object");
                return std::nullopt;
            }
            for (auto& [name, attachment] : attachments.items()) {
                if (!attachment.is_object()) {
                    logLine(where + ": attachment \"" + name + "\" is not an object");
                    return std::nullopt;
                }
                // Without a "path", the attachment's own key names the part.
                const std::string path = attachment.value("path", name);
                const auto frame = frames.find(path);
                if (frame == frames.end()) {
                    logLine(where + ": attachment \"" + name + "\" names no part \"" + path +
                            "\" of " + parts.texture);
                    return std::nullopt;
                }
                // Width and height are filled in separately and a given value is kept: with a part
                // of 120 by 80 and only "width": 60 present, the result is 60 by 80.
                if (!attachment.contains("width")) {
                    attachment["width"] = frame->second->width;
                }
                if (!attachment.contains("height")) {
                    attachment["height"] = frame->second->height;
                }
            }
        }
    }
    return skeleton;
}

std::optional<nlohmann::ordered_json> completeSkeleton(const std::filesystem::path& file,
                                                       const SheetLayout& parts) {
    std::ifstream in(file);
    if (!in) {
        logLine(file.string() + ": cannot read");
        return std::nullopt;
    }
    // The false argument turns off exceptions, so bad JSON comes back as a discarded value for the
    // next test.
    nlohmann::ordered_json skeleton = nlohmann::ordered_json::parse(in, nullptr, false);
    if (skeleton.is_discarded()) {
        logLine(file.string() + ": not valid JSON");
        return std::nullopt;
    }
    return completeSkeleton(std::move(skeleton), parts, file.string());
}

}  // namespace assetgen::img
