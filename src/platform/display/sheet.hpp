// Image sheets (a picture cut into frames) and sprites that play named frame sequences.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display_object.hpp"
#include "platform/display/picture.hpp"

namespace platform {

struct SheetFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class ImageSheet {
  public:
    ImageSheet(PicturePtr picture, std::vector<SheetFrame> frames)
        : picture_(std::move(picture)), frames_(std::move(frames)) {}
    const PicturePtr& picture() const { return picture_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    // 1-based, as sheets number their frames; out of range gives an empty frame.
    SheetFrame frame(int index) const;

  private:
    PicturePtr picture_;
    std::vector<SheetFrame> frames_;
};

using ImageSheetPtr = std::shared_ptr<const ImageSheet>;

// One named sequence: either `start` and `count`, or an explicit list of 1-based frames.
struct SpriteSequence {
    std::string name;
    int start = 1;
    int count = 1;
    std::vector<int> frames;  // when not empty, used instead of start/count
    double time = 0;          // ms for the whole sequence; 0 = 1000/30 ms a frame
    int loopCount = 0;        // 0 = for ever
    bool bounce = false;      // loop direction "bounce" instead of "forward"
    ImageSheetPtr sheet;      // null = the sprite's own sheet
};

// Began when play() starts a stopped sprite; Next on each new frame; Bounce when a bouncing
// sequence turns at its last frame; Loop when a sequence starts over; Ended after the last loop.
enum class SpritePhase { Began, Next, Bounce, Loop, Ended };

class Sprite : public DisplayObject {
  public:
    Sprite(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences);

    // Selects a sequence by name (keeps the current one when unknown) and rewinds it; the sprite
    // stops until play().
    void setSequence(const std::string& name);
    void play();
    void pause();
    // 1-based frame of the current sequence.
    void setFrame(int frame);
    int frame() const { return frame_; }
    const std::string& sequence() const;
    const std::vector<SpriteSequence>& sequences() const { return sequences_; }
    bool isPlaying() const { return playing_; }
    int numFrames() const;
    float timeScale = 1;

    // Advances the animation on the frame clock (ms scaled by timeScale).
    void advance(double ms);

    std::function<void(SpritePhase)> onSpriteEvent;

    // The current frame's size unless a size was set.
    float width() const override;
    float height() const override;
    void setWidth(float w) override {
        width_ = w;
        widthSet_ = true;
        markChanged();
    }
    void setHeight(float h) override {
        height_ = h;
        heightSet_ = true;
        markChanged();
    }

    // What is drawn now.
    const ImageSheet& currentSheet() const;
    SheetFrame currentSource() const;

  private:
    ImageSheetPtr sheet_;
    std::vector<SpriteSequence> sequences_;
    std::size_t current_ = 0;
    int frame_ = 1;
    bool playing_ = false;
    double elapsed_ = 0;
    int loopsDone_ = 0;
    int direction_ = 1;
    bool ended_ = false;
    float width_ = 0;
    float height_ = 0;
    bool widthSet_ = false;
    bool heightSet_ = false;

    const SpriteSequence& current() const { return sequences_[current_]; }
    double frameTime() const;
    void step();
};

// Advances every sprite in the tree under root; the main loop calls it once per frame. Sprite
// events may change the tree: the sprites are collected first.
class Group;
void advanceSprites(Group& root, double ms);

}  // namespace platform
