/*
 * Turns a file on disk into text, parsed JSON or a picture's dimensions, with no state kept
 * between calls. JSON that cannot be opened or parsed comes back as nullopt, not as an exception.
 * pictureSize loads the whole file through readText, where a missing file gives empty text and so
 * nullopt too.
 */
#include "pack_files.hpp"

#include <fstream>
#include <sstream>
#include <vector>

namespace packtest {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::optional<nlohmann::ordered_json> readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    auto json = nlohmann::ordered_json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

std::optional<PictureSize> pictureSize(const std::filesystem::path& file) {
    const std::string data = readText(file);
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    auto be32 = [&](std::size_t i) {
        return int(byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3));
    };
    if (data.size() >= 24 && data.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 &&
        data.compare(12, 4, "IHDR") == 0) {
        return PictureSize{be32(16), be32(20)};
    }
    if (data.size() >= 4 && byte(0) == 0xFF && byte(1) == 0xD8) {
        // Walk the JPEG segments to the frame header.
        std::size_t i = 2;
        while (i + 9 < data.size()) {
            if (byte(i) != 0xFF) {
                return std::nullopt;
            }
            const unsigned marker = byte(i + 1);
            const std::size_t length = byte(i + 2) << 8 | byte(i + 3);
            if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
                return PictureSize{byte(i + 7) << 8 | byte(i + 8), byte(i + 5) << 8 | byte(i + 6)};
            }
            // The stored length counts its own two bytes but not the two marker bytes: a segment
            // at index 2 with length 16 puts the next marker at 20.
            i += 2 + length;
        }
    }
    return std::nullopt;
}

}  // namespace packtest
