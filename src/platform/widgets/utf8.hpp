// UTF-8 helpers for typed text: what a text field accepts, and removing the last character.
#pragma once

#include <string>
#include <string_view>

namespace platform::utf8 {

// Removes the last code point (not the last byte); nothing on an empty string.
void popBack(std::string& text);

// What a single-line field takes of typed input: well-formed code points other than control
// characters; with `numeric`, only the digits, '-' and '.'.
std::string filterTyped(std::string_view input, bool numeric);

}  // namespace platform::utf8
