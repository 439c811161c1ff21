// The size a PNG or JPEG file claims, read from its header without decoding it, so that a
// picture no screen needs is refused before its pixels are allocated.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Pictures larger than this on a side are refused.
constexpr int kMaxPictureSide = 8192;

struct PictureSize {
    long width = 0;
    long height = 0;
};

// nullopt when the bytes are neither a PNG nor a JPEG with a readable header.
std::optional<PictureSize> pictureHeaderSize(std::string_view bytes);

}  // namespace platform
