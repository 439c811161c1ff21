/*
 * Measures nesting with a flat scan of the raw text, and only text within the limit reaches the
 * parser. The scan doesn't validate anything; malformed text is left for the parser to report.
 */
#include "platform/core/json_text.hpp"

namespace platform {
namespace {

// The deepest nesting of arrays and objects, counted outside texts; stops past `limit`.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') {
                // Skips the escaped character, so that \" doesn't end the text and brackets after
                // it stay uncounted.
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) {
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            // Unmatched closers can take this below zero, which hides no depth from the parser: it
            // stops with an error at the first of them.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<nlohmann::ordered_json> parseJson(std::string_view text, std::string& error) {
    if (nestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        error = "it is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const std::exception& e) {  // a parse error, or memory running out
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace platform
