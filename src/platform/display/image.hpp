// Images: a picture (or one frame of a sheet) drawn at a size; natural size by default.
#pragma once

#include "platform/display/display_object.hpp"
#include "platform/display/picture.hpp"
#include "platform/display/sheet.hpp"

namespace platform {

class Image : public DisplayObject {
  public:
    // A missing picture gives an empty image of size 0.
    explicit Image(PicturePtr picture);
    // One frame (1-based) of a sheet.
    Image(ImageSheetPtr sheet, int frame);

    float width() const override { return width_; }
    float height() const override { return height_; }
    void setWidth(float w) override {
        width_ = w;
        markChanged();
    }
    void setHeight(float h) override {
        height_ = h;
        markChanged();
    }

    const PicturePtr& picture() const { return picture_; }
    // Source rectangle in the picture's pixels.
    const SheetFrame& source() const { return source_; }

  private:
    PicturePtr picture_;
    SheetFrame source_{};
    float width_ = 0;
    float height_ = 0;
};

}  // namespace platform
