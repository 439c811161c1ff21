/*
 * Each factory builds one object with make_shared and hands it to a shared helper, which positions
 * it, inserts it when a parent is given and returns it. Pictures are loaded from the picture store
 * at creation, so the objects receive a ready picture or none.
 */
#include "platform/display/display.hpp"

namespace platform {
namespace {

// With a null parent the object stays detached, and the returned pointer is its only owner:
// dropping it destroys the object. The position is set before insert, which is virtual, so an
// overriding parent already sees the final x and y.
template <typename T>
std::shared_ptr<T> place(std::shared_ptr<T> object, Group* parent, float x, float y) {
    object->x = x;
    object->y = y;
    if (parent != nullptr) {
        parent->insert(object);
    }
    return object;
}

}  // namespace

std::shared_ptr<Group> Display::newGroup(Group* parent) {
    return place(std::make_shared<Group>(), parent, 0, 0);
}

std::shared_ptr<Container> Display::newContainer(Group* parent, float w, float h) {
    return place(std::make_shared<Container>(w, h), parent, 0, 0);
}

std::shared_ptr<Image> Display::newImage(Group* parent, const std::string& path, float x, float y) {
    return place(std::make_shared<Image>(pictures_->load(path)), parent, x, y);
}

std::shared_ptr<Image> Display::newImageRect(Group* parent, const std::string& path, float w,
                                             float h) {
    auto image = place(std::make_shared<Image>(pictures_->load(path)), parent, 0, 0);
    // Without a picture the size is left alone, so a missing file does not claim a w × h area on
    // screen. The object is still returned and inserted, and callers need no null check.
    if (image->picture()) {
        image->setWidth(w);
        image->setHeight(h);
    }
    return image;
}

std::shared_ptr<Image> Display::newImageRect(Group* parent, const ImageSheetPtr& sheet, int frame,
                                             float w, float h) {
    auto image = place(std::make_shared<Image>(sheet, frame), parent, 0, 0);
    if (image->picture()) {
        image->setWidth(w);
        image->setHeight(h);
    }
    return image;
}

ImageSheetPtr Display::newImageSheet(const std::string& path, std::vector<SheetFrame> frames) {
    PicturePtr picture = pictures_->load(path);
    // Unlike the image factories this one can return null, so callers must check the sheet before
    // relying on it.
    if (!picture) {
        return nullptr;
    }
    return std::make_shared<const ImageSheet>(std::move(picture), std::move(frames));
}

std::shared_ptr<Sprite> Display::newSprite(Group* parent, const ImageSheetPtr& sheet,
                                           std::vector<SpriteSequence> sequences) {
    return place(std::make_shared<Sprite>(sheet, std::move(sequences)), parent, 0, 0);
}

std::shared_ptr<RectShape> Display::newRect(Group* parent, float x, float y, float w, float h) {
    return place(std::make_shared<RectShape>(w, h), parent, x, y);
}

std::shared_ptr<RoundedRect> Display::newRoundedRect(Group* parent, float x, float y, float w,
                                                     float h, float radius) {
    return place(std::make_shared<RoundedRect>(w, h, radius), parent, x, y);
}

std::shared_ptr<Circle> Display::newCircle(Group* parent, float x, float y, float radius) {
    return place(std::make_shared<Circle>(radius), parent, x, y);
}

std::shared_ptr<Line> Display::newLine(Group* parent, std::vector<Point> points) {
    return place(std::make_shared<Line>(std::move(points)), parent, 0, 0);
}

std::shared_ptr<Polygon> Display::newPolygon(Group* parent, float x, float y,
                                             std::vector<Point> vertices) {
    return place(std::make_shared<Polygon>(std::move(vertices)), parent, x, y);
}

std::shared_ptr<Text> Display::newText(Group* parent, const std::string& text, float x, float y,
                                       const std::string& font, float size, float wrapWidth,
                                       TextAlign align) {
    // The text is given the shared font store along with the font name, not a loaded font.
    return place(std::make_shared<Text>(fonts_, text, font, size, wrapWidth, align), parent, x, y);
}

}  // namespace platform
