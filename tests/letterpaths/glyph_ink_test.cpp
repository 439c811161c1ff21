// Every shipped letter path lies on its own letter as the letter sheet of the asset pack draws
// it, placed the way the tracing game places the letter between its guide lines, and no track
// runs below the bottom guide line unless its letter does (the tail of "Q").
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "logic/letter_paths.hpp"
#include "platform/core/bezier.hpp"

namespace app {
namespace {

const std::filesystem::path kPack(TAMBERLO_DEFAULT_ASSET_DIR);

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
};

// The letter sheet's pixels and frames; a pixel is ink where the letter's dark fill is.
class LetterSheet {
  public:
    LetterSheet() {
        SDL_Surface* loaded = IMG_Load((kPack / "images/letters/letters.png").c_str());
        if (loaded) {
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
        const auto layout = nlohmann::json::parse(
            readFile(kPack / "images/letters/letters.sheet.json"), nullptr, false);
        if (layout.is_object() && layout.contains("frames")) {
            for (const auto& f : layout["frames"]) {
                frames_[f.value("name", "")] = {f.value("x", 0), f.value("y", 0),
                                                f.value("width", 0), f.value("height", 0)};
            }
        }
    }
    bool ok() const { return surface_ && !frames_.empty(); }
    const Frame* frame(const std::string& key) const {
        const auto found = frames_.find(key);
        return found == frames_.end() ? nullptr : &found->second;
    }
    // (x, y) counted from the frame's top left.
    bool ink(const Frame& f, int x, int y) const {
        if (x < 0 || y < 0 || x >= f.w || y >= f.h) {
            return false;
        }
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + (f.y + y) * surface_->pitch;
        const Uint8* p = row + 4 * (f.x + x);
        return p[3] > 128 && p[0] + p[1] + p[2] < 330;
    }
    // First and last frame rows that hold ink.
    std::pair<int, int> inkRows(const std::string& key) const {
        const Frame& f = *frame(key);
        int top = -1, bottom = -1;
        for (int y = 0; y < f.h; ++y) {
            for (int x = 0; x < f.w; ++x) {
                if (ink(f, x, y)) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        return {top, bottom};
    }

  private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
    std::map<std::string, Frame> frames_;
};

// Where box point dy = `boxA` and dy = `boxB` fall in a sheet frame, as frame rows.
struct Placement {
    double boxA, rowA, boxB, rowB;
    double scale() const { return (rowB - rowA) / (boxB - boxA); }
};

// The game's boxes: an x-height letter's box reaches from the x-height to the baseline, a tall
// letter's (and "x"'s) from the ascender to the baseline, a capital's from the cap height to the
// baseline; a descending letter stands with its x-height at the box's top and its baseline on
// the middle line, its tail below.
Placement placementOf(const LetterSheet& sheet, const std::string& key) {
    const auto [xTop, xBottom] = sheet.inkRows("x");
    const double baseline = xBottom + 1;
    if (key.rfind("c-", 0) == 0) {
        return {-0.5, static_cast<double>(sheet.inkRows("c-h").first), 0.5, baseline};
    }
    if (std::string("aceimnorsuvwz").find(key) != std::string::npos) {
        return {-0.5, static_cast<double>(xTop), 0.5, baseline};
    }
    if (std::string("gjpqy").find(key) != std::string::npos) {
        return {-0.5, static_cast<double>(xTop), 0, baseline};
    }
    return {-0.5, static_cast<double>(sheet.inkRows("l").first), 0.5, baseline};
}

// How far, in units of the box side, the point lies from the glyph's ink (0 on it; capped).
double offInk(const LetterSheet& sheet, const std::string& glyph, const Placement& at,
              platform::Point p) {
    const Frame& f = *sheet.frame(glyph);
    const double k = at.scale();
    const int x = static_cast<int>(std::lround(f.w / 2.0 + p.x * k));
    const int y = static_cast<int>(std::lround(at.rowA + (p.y - at.boxA) * k));
    for (int r = 0; r < 40; ++r) {
        for (int yy = y - r; yy <= y + r; ++yy) {
            for (int xx = x - r; xx <= x + r; ++xx) {
                if (sheet.ink(f, xx, yy)) {
                    return r / k;
                }
            }
        }
    }
    return 40 / k;
}

std::vector<platform::Point> curveOf(const LetterStroke& stroke) {
    std::vector<platform::Point> controls;
    for (const auto& p : stroke) {
        controls.push_back({static_cast<float>(p.dx), static_cast<float>(p.dy)});
    }
    std::vector<platform::Point> out;
    for (int i = 0; i <= 100; ++i) {
        out.push_back(platform::bezierPoint(controls, static_cast<float>(i) / 100));
    }
    return out;
}

const LetterPaths& shipped() {
    static const LetterPaths table = LetterPaths::parse(
        readFile(std::filesystem::path(TAMBERLO_SOURCE_DIR) / "assets/letterpaths/letterpath.txt"));
    return table;
}

// Points may stand this far beside the ink: a few pixels of the sheet.
constexpr double kTolerance = 0.03;

TEST(LetterPathsOnGlyphs, EveryPathLiesOnItsGlyphAndAboveTheBottomLine) {
    const LetterSheet sheet;
    ASSERT_TRUE(sheet.ok()) << "the letter sheet is missing under " << kPack;
    for (const std::string& key : LetterPaths::requiredKeys()) {
        SCOPED_TRACE(key);
        const LetterStrokes* strokes = shipped().find(key);
        ASSERT_TRUE(strokes && sheet.frame(key));
        const Placement at = placementOf(sheet, key);
        const double inkBottom = at.boxA + (sheet.inkRows(key).second - at.rowA) / at.scale();
        const double floor = std::max(0.5, inkBottom - 0.05);
        for (std::size_t s = 0; s < strokes->size(); ++s) {
            double worst = 0;
            float lowest = -1;
            for (const platform::Point p : curveOf((*strokes)[s])) {
                worst = std::max(worst, offInk(sheet, key, at, p));
                lowest = std::max(lowest, p.y);
            }
            EXPECT_LE(worst, kTolerance) << "stroke " << s + 1 << " leaves the letter";
            EXPECT_LE(lowest, floor) << "stroke " << s + 1 << " runs below the bottom line";
        }
    }
}

}  // namespace
}  // namespace app
