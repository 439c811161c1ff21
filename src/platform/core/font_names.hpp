// Names of the platform's own fonts in the font map.
#pragma once

namespace platform {

inline constexpr const char* kSystemFont = "System";
inline constexpr const char* kSystemFontBold = "System Bold";

}  // namespace platform
