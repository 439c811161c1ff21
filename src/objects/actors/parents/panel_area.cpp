/*
 * Holds what the panels share: the background and scroll area below the bar, a text object placed
 * by its corner, and the reading of authored texts. Files are decoded by readPanelTexts and then
 * flattened either to heading and body pairs by headedTexts or to a plain list by plainTexts, both
 * of which join lists of lines through textOf. makerAddresses picks addresses out of such a plain
 * list, and withAddresses puts them into other texts. Ordered JSON keeps the file's order, on
 * which the order of the shown texts depends.
 */
#include "objects/actors/parents/panel_area.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr platform::Color kGradientTop{0.36f, 0.42f, 0.52f, 1};     // blue-grey
constexpr platform::Color kGradientBottom{0.42f, 0.52f, 0.45f, 1};  // grey-green
constexpr float kScrollInset = 20;
}  // namespace

std::shared_ptr<platform::RectShape> makePanelRect(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    const auto w = static_cast<float>(g.Width_);
    const auto h = static_cast<float>(g.Height_);
    // The rectangle is placed by its centre, so half the bar's height moves it down. On a screen
    // 768 high, a bar of 100 would give centre 434 and height 668, which spans 100 to 768.
    auto rect = engineOf(scene).display().newRect(nullptr, w / 2, h / 2 + kBarHeight / 2, w,
                                                  h - kBarHeight);
    rect->fill = platform::Paint::gradient(kGradientTop, kGradientBottom, "down");
    return rect;
}

PanelScroll makePanelScroll(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    const auto w = static_cast<float>(g.Width_) - kScrollInset;
    const auto h = static_cast<float>(g.Height_) - kBarHeight - kScrollInset;
    Bins& bins = scene.bins();
    // An earlier view of this name goes first, so that just one is registered under it.
    bins.removeContainer(kParentScroll);
    PanelScroll scroll = bins.makeScrollGroup(kParentScroll, w, h, {.nohorizscroll = true});
    if (!scroll) {
        return {};
    }
    // Placed by its top-left corner: centred on the panel area.
    scroll->x = static_cast<float>(g.Width_) / 2 - w / 2;
    // This works out to the bar's height plus half the inset, so a margin of 10 is left on all
    // four sides.
    scroll->y = static_cast<float>(g.Height_) / 2 + kBarHeight / 2 - h / 2;
    return scroll;
}

std::shared_ptr<platform::Text> panelText(SceneContext& scene, const std::string& text,
                                          const std::string& font, float size, float x, float y,
                                          float wrapWidth) {
    auto object = engineOf(scene).display().newText(nullptr, text, 0, 0, font, size, wrapWidth);
    // With the anchor in the top-left corner, callers can stack texts by adding up heights.
    object->setAnchor(0, 0);
    object->x = x;
    object->y = y;
    object->setFillColor(1, 1, 1);
    return object;
}

std::optional<nlohmann::ordered_json> readPanelTexts(SceneContext& scene, std::string_view name) {
    const std::string path = "texts/" + std::string(name) + ".json";
    auto json = engineOf(scene).files().decodeJson(path);
    if (!json) {
        platform::logLine("Parents' area: no texts in " + path + ", showing a placeholder");
    }
    return json;
}

// Gives a string as it is and joins the strings of an array with line breaks, skipping other
// elements: ["a", 3, "b"] becomes "a\nb". An empty string between two others leaves a blank line.
// Objects, numbers and null give an empty text.
std::string textOf(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    std::string joined;
    if (value.is_array()) {
        for (const auto& line : value) {
            if (line.is_string()) {
                if (!joined.empty()) {
                    joined += '\n';
                }
                joined += line.get<std::string>();
            }
        }
    }
    return joined;
}

}  // namespace app

namespace app {

namespace {

// Tries the keys in order of preference. A key whose value yields no text counts as absent, so the
// next one still gets its chance.
std::string firstText(const nlohmann::ordered_json& record,
                      std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto found = record.find(key);
        if (found != record.end()) {
            if (std::string text = textOf(*found); !text.empty()) {
                return text;
            }
        }
    }
    return {};
}

// Walks the value depth first. A list made only of strings counts as one text, so {"a": "x", "b":
// ["y", "z"]} gives "x" and "y\nz", while a mixed list is taken element by element. Numbers and
// null add nothing.
void collectTexts(const nlohmann::ordered_json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_array() && !value.empty() &&
               std::all_of(value.begin(), value.end(),
                           [](const auto& v) { return v.is_string(); })) {
        out.push_back(textOf(value));
    } else if (value.is_structured()) {
        for (const auto& member : value) {
            collectTexts(member, out);
        }
    }
}

}  // namespace

// Accepts several layouts. In an array, [{"title": "T", "lines": ["a", "b"]}, ["H", "x"], 7] gives
// T with "a\nb" and H with "x", and the 7 is skipped. An object is either a wrapper around such an
// array or a map from heading to body.
std::vector<HeadedText> headedTexts(const nlohmann::ordered_json& texts) {
    std::vector<HeadedText> out;
    if (texts.is_array()) {
        for (const auto& entry : texts) {
            if (entry.is_object()) {
                HeadedText headed{firstText(entry, {"title", "heading", "role", "header", "name"}),
                                  firstText(entry, {"body", "text", "line", "lines", "paragraphs",
                                                    "names", "content"})};
                if (!headed.heading.empty() || !headed.body.empty()) {
                    out.push_back(std::move(headed));
                }
            } else if (entry.is_array() && entry.size() == 2) {
                out.push_back({textOf(entry[0]), textOf(entry[1])});
            }
        }
        return out;
    }
    if (!texts.is_object()) {
        return out;
    }
    // The first member that is a list starting with an object is taken as the whole content, and
    // its sibling members are ignored.
    for (const auto& member : texts) {
        if (member.is_array() && !member.empty() && member.front().is_object()) {
            return headedTexts(member);
        }
    }
    // Here the keys are the headings. Members without text, such as numbers or nested objects, are
    // left out.
    for (const auto& [key, value] : texts.items()) {
        if (std::string body = textOf(value); !body.empty()) {
            out.push_back({key, std::move(body)});
        }
    }
    return out;
}

std::vector<std::string> plainTexts(const nlohmann::ordered_json& texts) {
    std::vector<std::string> out;
    collectTexts(texts, out);
    return out;
}

MakerAddresses makerAddresses(SceneContext& scene) {
    MakerAddresses addresses;
    const auto settings = readPanelTexts(scene, "settings");
    if (!settings) {
        return addresses;
    }
    // The loop works on a copy because the prefix is cut off in place.
    for (std::string text : plainTexts(*settings)) {
        // Without its prefix of seven characters, a mail link equals the bare address, so the same
        // address in both forms does not fill mail and mail2.
        if (text.starts_with("mailto:")) {
            text.erase(0, 7);
        }
        if (addresses.web.empty() &&
            (text.starts_with("http://") || text.starts_with("https://"))) {
            // A space marks a sentence that merely mentions an address, which is passed over.
            addresses.web = text;
        } else if (text.find('@') != std::string::npos && text.find(' ') == std::string::npos) {
            if (addresses.mail.empty()) {
                addresses.mail = text;
            } else if (addresses.mail2.empty() && text != addresses.mail) {
                addresses.mail2 = text;
            }
        }
    }
    return addresses;
}

std::string withAddresses(std::string text, const MakerAddresses& addresses) {
    // The closing brace is part of each mark, so "{mail}" does not match inside "{mail2}". An
    // address that was not found is empty and simply removes its mark.
    const std::pair<const char*, const std::string*> fields[] = {{"{web}", &addresses.web},
                                                                 {"{mail2}", &addresses.mail2},
                                                                 {"{email2}", &addresses.mail2},
                                                                 {"{mail}", &addresses.mail},
                                                                 {"{email}", &addresses.mail}};
    for (const auto& [mark, value] : fields) {
        const std::string_view m = mark;
        // The search resumes behind the inserted value, so a value that contained its own mark
        // could not make this loop endless.
        for (auto at = text.find(m); at != std::string::npos;
             at = text.find(m, at + value->size())) {
            text.replace(at, m.size(), *value);
        }
    }
    return text;
}

}  // namespace app
