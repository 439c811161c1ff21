// Build configuration: the content area, its scaling and the frame rate. The app runs in
// landscape only, so the content area is given as it is used: 1920 wide, 1080 high.
#pragma once

#include <array>
#include <string_view>

namespace app::config {

inline constexpr int kContentWidth = 1920;
inline constexpr int kContentHeight = 1080;

// The content area is scaled uniformly to fit inside the screen and anchored at its left and top
// edges, so extra space lies to the right and below.
inline constexpr std::string_view kScale = "letterbox";
inline constexpr std::string_view kXAlign = "left";
inline constexpr std::string_view kYAlign = "top";

// Every frame counter of the app counts at this rate.
inline constexpr int kFrameRate = 60;

// Requested on phones that ask for them; the app sends no notification.
inline constexpr std::array<std::string_view, 3> kNotificationTypes = {"badge", "sound", "alert"};

inline constexpr std::string_view kAppName = "Tamberlo";
inline constexpr std::string_view kAppVersion = "3.01";
inline constexpr std::string_view kBuildMode = "release";

}  // namespace app::config
