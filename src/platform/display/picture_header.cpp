/*
 * Finds the width and height a picture claims by trying the PNG layout first and then walking the
 * segments of a JPEG. The readers check lengths before they fetch a number, since big16() and
 * big32() do not check their offsets. The size is returned as found, even if it is zero, so limits
 * are up to the caller.
 */
#include "platform/display/picture_header.hpp"

#include <cstdint>

namespace platform {
namespace {

std::uint32_t big16(std::string_view b, std::size_t at) {
    // Without the unsigned char casts, bytes from 0x80 up would turn negative where char is
    // signed.
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
           static_cast<unsigned char>(b[at + 1]);
}

std::uint32_t big32(std::string_view b, std::size_t at) {
    return (big16(b, at) << 16) | big16(b, at + 2);
}

std::optional<PictureSize> pngSize(std::string_view b) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) ||
        b.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return PictureSize{static_cast<long>(big32(b, 16)), static_cast<long>(big32(b, 20))};
}

std::optional<PictureSize> jpegSize(std::string_view b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xff ||
        static_cast<unsigned char>(b[1]) != 0xd8) {
        return std::nullopt;
    }
    // Walk the marker segments up to the first start-of-frame, which holds the size.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xff) {
            return std::nullopt;
        }
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xff) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            at += 2;  // markers without a segment
            continue;
        }
        const std::uint32_t length = big16(b, at + 2);
        // These three codes lie within the range but do not start a frame.
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // The width ends at byte at + 8, so nine bytes are needed.
            if (at + 9 > b.size()) {
                return std::nullopt;
            }
            return PictureSize{static_cast<long>(big16(b, at + 7)),
                               static_cast<long>(big16(b, at + 5))};
        }
        if (length < 2 || marker == 0xd9 || marker == 0xda) {
            return std::nullopt;  // image data or the end before any frame header
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureHeaderSize(std::string_view bytes) {
    if (auto png = pngSize(bytes)) {
        return png;
    }
    return jpegSize(bytes);
}

}  // namespace platform
