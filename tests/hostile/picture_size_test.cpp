// Pictures are measured from their header before they are decoded: one that claims a size no
// screen needs is refused with one line, however small the file is; one whose pixels turn out
// undecodable is logged once and refused from then on.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "platform/display/picture.hpp"
#include "platform/display/sdl_session.hpp"

namespace platform {
namespace {

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
}

// A PNG signature and a well-formed header chunk claiming the size, and nothing after it.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string chunk = "IHDR";
    put32(chunk, width);
    put32(chunk, height);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out = "\x89PNG\r\n\x1a\n";
    put32(out, 13);
    out += chunk;
    put32(out, crc32(chunk));
    return out;
}

class PictureSize : public ::testing::Test {
  protected:
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    SdlSession video{SDL_INIT_VIDEO};
    test_support::TempDir dir{"pictures"};
    PictureStore store{dir.path()};
    test_support::LogCapture log;
};

TEST_F(PictureSize, PicturesClaimingAnOversizeAreRefusedFromTheirHeader) {
    const struct {
        std::uint32_t width, height;
    } cases[] = {{20000, 20000}, {65536, 65536}, {8193, 16}, {16, 100000}, {0, 16}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "huge" + std::to_string(++n) + ".png";
        write(name, pngClaiming(c.width, c.height));
        log.lines.clear();
        EXPECT_EQ(store.load(name), nullptr) << name;
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(std::to_string(c.width) + "x" + std::to_string(c.height)),
                  std::string::npos)
            << log.lines[0];
    }
}

TEST_F(PictureSize, PicturesOfASaneSizeAreDecoded) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(s, (dir.path() / "ok.png").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(s, (dir.path() / "ok.jpg").c_str(), 90), 0);
    SDL_FreeSurface(s);
    for (const char* name : {"ok.png", "ok.jpg"}) {
        const auto picture = store.load(name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->width(), 24);
        EXPECT_EQ(picture->height(), 12);
    }
    write("noise.png", std::string(200, 'x'));
    EXPECT_EQ(store.load("noise.png"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

// The header is sound, the pixels are not: the picture has its size at once and no pixels; the
// failure is logged once, from the frame loop's thread, and the file is not read again.
TEST_F(PictureSize, PicturesWhosePixelsCannotBeDecodedAreLoggedOnceAndRefusedAfter) {
    write("hollow.png", pngClaiming(16, 8));  // no image data after the header
    {
        const auto picture = store.load("hollow.png");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 16);
        EXPECT_EQ(picture->height(), 8);
        EXPECT_EQ(picture->surface(), nullptr);
        EXPECT_TRUE(picture->ready());
        EXPECT_EQ(picture->surface(), nullptr);  // not read again
        EXPECT_FALSE(store.decoding());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("hollow.png"), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(store.load("hollow.png"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

// A store that goes while its pictures are still being decoded waits for them; the pictures it
// handed out keep their pixels.
TEST_F(PictureSize, AStoreGoingWhilePicturesAreDecodedLeavesThemWhole) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(IMG_SavePNG(s, (dir.path() / ("big" + std::to_string(i) + ".png")).c_str()), 0);
    }
    SDL_FreeSurface(s);
    std::vector<PicturePtr> kept;
    {
        PictureStore brief{dir.path()};
        for (int i = 0; i < 8; ++i) {
            kept.push_back(brief.load("big" + std::to_string(i) + ".png"));
            ASSERT_TRUE(kept.back());
        }
    }
    for (const auto& picture : kept) {
        ASSERT_NE(picture->surface(), nullptr);
        EXPECT_TRUE(picture->opaque());
        const auto* pixel = static_cast<const Uint8*>(picture->surface()->pixels);
        EXPECT_EQ(pixel[1], 200);
    }
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace platform
