// Test helper: the bytes of a silent mono 16-bit WAV of a given length at 8000 Hz, for tests
// that time something by a clip's length.
#pragma once

#include <cstdint>
#include <string>

namespace test_support {

inline std::string silentWav(int ms) {
    const std::uint32_t samples = 8 * static_cast<std::uint32_t>(ms);
    std::string data;
    const auto u32 = [&data](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            data.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    const auto u16 = [&data](std::uint16_t v) {
        data.push_back(static_cast<char>(v & 0xff));
        data.push_back(static_cast<char>(v >> 8));
    };
    data += "RIFF";
    u32(36 + samples * 2);
    data += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    data += "data";
    u32(samples * 2);
    data.append(samples * 2, '\0');
    return data;
}

}  // namespace test_support
