// The one way the app decodes JSON text: nesting is limited (a file nested deeper would exhaust
// the stack of the parser and of every walk over its result), and nothing throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

constexpr int kMaxJsonDepth = 256;

// The document, or nullopt with `error` saying what is wrong with the text. Key order is kept.
std::optional<nlohmann::ordered_json> parseJson(std::string_view text, std::string& error);

}  // namespace platform
