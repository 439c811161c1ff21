// The pack's pictures: every single image with its size and painter, and the painters of the
// sprite sheets' frames. Each painter draws into a transparent surface of the given size.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "assetgen/images/fonts.hpp"
#include "assetgen/images/paint.hpp"
#include "assetgen/images/sheet.hpp"

namespace assetgen::img {

using Painter = std::function<void(cairo_t*, int width, int height, const Fonts&)>;

struct ImageSpec {
    std::string path;  // pack path, .png or .jpg
    int width = 0;
    int height = 0;
    Painter paint;
};

// Every single (non-sheet) image of the pack, by area.
void addSeaImages(std::vector<ImageSpec>& images);
void addInterfaceImages(std::vector<ImageSpec>& images);
void addStarImages(std::vector<ImageSpec>& images);
void addInstructionImages(std::vector<ImageSpec>& images);

// The frame painter of a sheet layout's `drawer`; an empty function for an unknown name.
FramePainter framePainter(const std::string& drawer);

// Frame painters, by sheet.
void paintLetterFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintGameIconFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintLighthouseFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintMapBoatFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintSignFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintSliderFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintTickFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintStarPersonFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintStellaFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintMnemonicFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);
void paintFigurePart(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts);

// Shared pieces of the look.
namespace palette {
inline const Rgba kSea = hex(0x1c8fd6);
inline const Rgba kDeepSea = hex(0x0b4f8a);
inline const Rgba kSky = hex(0x8fd8ff);
inline const Rgba kSand = hex(0xf4d58d);
inline const Rgba kCoral = hex(0xff7f6e);
inline const Rgba kGreen = hex(0x4cc15a);
inline const Rgba kYellow = hex(0xffd23f);
inline const Rgba kOrange = hex(0xff9f1c);
inline const Rgba kRed = hex(0xe94f4f);
inline const Rgba kPurple = hex(0x9b6ee8);
inline const Rgba kPink = hex(0xff8fc7);
inline const Rgba kWood = hex(0xc98b4f);
inline const Rgba kInk = hex(0x2b2d42);
inline const Rgba kWhite{1, 1, 1, 1};
}  // namespace palette

// A round, glossy button filling the box, with a symbol drawn by `symbol` in a unit box
// (-1..1 both ways) over it.
void roundButton(cairo_t* cr, double w, double h, Rgba base,
                 const std::function<void(cairo_t*)>& symbol);
// A rounded-rectangle button with a label.
void labelButton(cairo_t* cr, double w, double h, Rgba base, const std::string& label,
                 const Fonts& fonts);

// Symbols drawn in the unit box, in white with a soft dark edge.
void symbolQuestion(cairo_t* cr, const Fonts& fonts);
void symbolRestart(cairo_t* cr);
void symbolHome(cairo_t* cr);
void symbolPlay(cairo_t* cr);
void symbolLock(cairo_t* cr);
void symbolCross(cairo_t* cr);
void symbolTick(cairo_t* cr);
void symbolGear(cairo_t* cr);
void symbolEnvelope(cairo_t* cr);
void symbolInfo(cairo_t* cr, const Fonts& fonts);
void symbolPeople(cairo_t* cr);
void symbolPencil(cairo_t* cr);
void symbolBin(cairo_t* cr);
void symbolSpeaker(cairo_t* cr);
void symbolStar(cairo_t* cr);

// A five-pointed star with a face, for stars and the star characters.
void drawFaceStar(cairo_t* cr, double cx, double cy, double radius, Rgba colour, bool smile,
                  double mouthOpen = 0);
void drawCloud(cairo_t* cr, double cx, double cy, double size, double alpha = 0.9);
void drawBubble(cairo_t* cr, double cx, double cy, double r);
void drawSun(cairo_t* cr, double cx, double cy, double r);
void drawSeaweed(cairo_t* cr, double x, double baseY, double height, double sway, Rgba colour);
void drawFish(cairo_t* cr, double cx, double cy, double size, Rgba colour, bool faceRight);

}  // namespace assetgen::img
