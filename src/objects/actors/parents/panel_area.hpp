// What the panels of the parents' area share: the rectangle below the 164-unit bar, the one
// scroll view "parentscroll" of the bins, white texts placed by their top-left corner, and the authored
// texts of the pack (texts/<name>.json).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "logic/bins.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/scroll_view.hpp"

namespace app {

class SceneContext;

inline constexpr const char* kParentScroll = "parentscroll";
inline constexpr float kBarHeight = 164;
inline constexpr const char* kPanelFont = "Happy Monkey";

// The whole screen below the bar, filled with the panels' gradient; not yet on a level.
std::shared_ptr<platform::RectShape> makePanelRect(SceneContext& scene);

// The bins' "parentscroll".
using PanelScroll = std::shared_ptr<ScrollGroup>;

// Makes "parentscroll" afresh (an old one is removed first): _Width - 20 by _Height - 184,
// centred on the panel area, vertical scrolling only. Empty when the scene is over.
PanelScroll makePanelScroll(SceneContext& scene);

// A white text whose top-left corner lies at (x, y) of its parent.
std::shared_ptr<platform::Text> panelText(SceneContext& scene, const std::string& text,
                                          const std::string& font, float size, float x, float y,
                                          float wrapWidth = 0);

// The authored text "texts/<name>.json"; nullopt, with a log line, when it is missing or
// malformed.
std::optional<nlohmann::ordered_json> readPanelTexts(SceneContext& scene, std::string_view name);

// A text field of an authored file: a string as it stands, a list of strings joined by line
// breaks; anything else is empty.
std::string textOf(const nlohmann::ordered_json& value);

// A heading with the text under it.
struct HeadedText {
    std::string heading;
    std::string body;
};
// The headed texts of an authored file, in file order: a list of records (heading under
// "title", "heading", "role", "header" or "name"; text under "body", "text", "line", "lines",
// "paragraphs", "names" or "content"), such a list under any member of an object, or an object
// of heading -> text.
std::vector<HeadedText> headedTexts(const nlohmann::ordered_json& texts);
// Every text of an authored file in file order (lists of strings joined by line breaks).
std::vector<std::string> plainTexts(const nlohmann::ordered_json& texts);

// The maker's addresses from "texts/settings.json": the first http(s) address and the first two
// mail addresses found in it; empty ones, with a log line, when it is missing.
struct MakerAddresses {
    std::string web;
    std::string mail;
    std::string mail2;
};
MakerAddresses makerAddresses(SceneContext& scene);
// Puts the addresses in for "{web}", "{mail}", "{email}", "{mail2}" and "{email2}".
std::string withAddresses(std::string text, const MakerAddresses& addresses);

}  // namespace app
