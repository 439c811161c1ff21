// Makes display objects bound to the picture and font stores, optionally inserting them into a
// parent group at a position: the one way app code creates what it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/picture.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sheet.hpp"
#include "platform/display/text.hpp"

namespace platform {

class Display {
  public:
    Display(std::shared_ptr<PictureStore> pictures, std::shared_ptr<FontStore> fonts)
        : pictures_(std::move(pictures)), fonts_(std::move(fonts)) {}

    std::shared_ptr<Group> newGroup(Group* parent = nullptr);
    std::shared_ptr<Container> newContainer(Group* parent, float w, float h);
    // Natural size; a missing file gives an empty image of size 0 and a log line.
    std::shared_ptr<Image> newImage(Group* parent, const std::string& path, float x = 0,
                                    float y = 0);
    // Drawn at w × h.
    std::shared_ptr<Image> newImageRect(Group* parent, const std::string& path, float w, float h);
    std::shared_ptr<Image> newImageRect(Group* parent, const ImageSheetPtr& sheet, int frame,
                                        float w, float h);
    // Null when the picture is missing.
    ImageSheetPtr newImageSheet(const std::string& path, std::vector<SheetFrame> frames);
    std::shared_ptr<Sprite> newSprite(Group* parent, const ImageSheetPtr& sheet,
                                      std::vector<SpriteSequence> sequences);
    // Shapes and texts are placed by their anchor point, the centre unless anchors are changed.
    std::shared_ptr<RectShape> newRect(Group* parent, float x, float y, float w, float h);
    std::shared_ptr<RoundedRect> newRoundedRect(Group* parent, float x, float y, float w, float h,
                                                float radius);
    std::shared_ptr<Circle> newCircle(Group* parent, float x, float y, float radius);
    // The line sits at (0, 0): its points are in the parent's coordinates, and so are appended
    // ones.
    std::shared_ptr<Line> newLine(Group* parent, std::vector<Point> points);
    std::shared_ptr<Polygon> newPolygon(Group* parent, float x, float y,
                                        std::vector<Point> vertices);
    std::shared_ptr<Text> newText(Group* parent, const std::string& text, float x, float y,
                                  const std::string& font, float size, float wrapWidth = 0,
                                  TextAlign align = TextAlign::Left);

    PictureStore& pictures() { return *pictures_; }
    FontStore& fonts() { return *fonts_; }
    const std::shared_ptr<FontStore>& fontStore() const { return fonts_; }

  private:
    std::shared_ptr<PictureStore> pictures_;
    std::shared_ptr<FontStore> fonts_;
};

}  // namespace platform
