/*
 * Fills in an image's picture, source rectangle and starting size, from a whole picture or from
 * one sheet frame; a null picture or sheet leaves all of them at their empty defaults.
 */
#include "platform/display/image.hpp"

namespace platform {

Image::Image(PicturePtr picture) : DisplayObject(ObjectKind::Image), picture_(std::move(picture)) {
    if (picture_) {
        source_ = {0, 0, picture_->width(), picture_->height()};
        width_ = static_cast<float>(picture_->width());
        height_ = static_cast<float>(picture_->height());
    }
}

Image::Image(ImageSheetPtr sheet, int frame) : DisplayObject(ObjectKind::Image) {
    if (sheet) {
        picture_ = sheet->picture();
        source_ = sheet->frame(frame);
        width_ = static_cast<float>(source_.width);
        height_ = static_cast<float>(source_.height);
    }
}

}  // namespace platform
