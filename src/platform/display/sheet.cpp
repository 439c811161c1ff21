/*
 * Plays frame sequences from image sheets and picks the rectangle to draw. advance() turns elapsed
 * milliseconds into steps, step() moves frame_ and reports the outcome through onSpriteEvent, and
 * currentSource() maps frame_ to a frame of the sheet in use. Frame numbers start at 1. Handlers
 * run in the middle of an advance and may change the sprite or the tree, so both are checked again
 * after each call.
 */
#include "platform/display/sheet.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/group.hpp"

namespace platform {
namespace {

// More frame steps than any sane speed needs in one frame: a sequence timed in next to nothing
// (bad data) or an absurd time scale drops the time it cannot show instead of hanging the app.
constexpr int kMaxStepsPerAdvance = 1000;

int sequenceLength(const SpriteSequence& s) {
    // A list of frames takes precedence over count. The result is at least 1, so frameTime() can
    // divide by it.
    return s.frames.empty() ? std::max(1, s.count) : static_cast<int>(s.frames.size());
}

}  // namespace

SheetFrame ImageSheet::frame(int index) const {
    if (index < 1 || index > frameCount()) {
        return {};
    }
    return frames_[static_cast<std::size_t>(index - 1)];
}

Sprite::Sprite(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences)
    : DisplayObject(ObjectKind::Sprite),
      sheet_(std::move(sheet)),
      sequences_(std::move(sequences)) {
    if (sequences_.empty()) {
        // No sequences given: one that plays the whole sheet.
        SpriteSequence all;
        all.count = sheet_ ? std::max(1, sheet_->frameCount()) : 1;
        sequences_.push_back(std::move(all));
    }
}

// An unknown name keeps the current sequence, but still rewinds and stops it. Either way play() is
// needed to start again.
void Sprite::setSequence(const std::string& name) {
    auto it = std::find_if(sequences_.begin(), sequences_.end(),
                           [&name](const SpriteSequence& s) { return s.name == name; });
    if (it != sequences_.end()) {
        current_ = static_cast<std::size_t>(it - sequences_.begin());
    }
    frame_ = 1;
    elapsed_ = 0;
    loopsDone_ = 0;
    direction_ = 1;
    ended_ = false;
    playing_ = false;
    markChanged();
}

void Sprite::play() {
    // Only a sequence that ran to its end starts over; a paused one goes on from its frame and
    // elapsed time.
    if (ended_) {
        frame_ = 1;
        loopsDone_ = 0;
        direction_ = 1;
        ended_ = false;
        elapsed_ = 0;
        markChanged();
    }
    if (playing_) {
        return;
    }
    playing_ = true;
    if (auto cb = onSpriteEvent) {
        cb(SpritePhase::Began);
    }
}

void Sprite::pause() {
    playing_ = false;
}

void Sprite::setFrame(int frame) {
    frame_ = std::clamp(frame, 1, numFrames());
    elapsed_ = 0;
    // With ended_ cleared, play() continues from this frame instead of rewinding to 1.
    ended_ = false;
    markChanged();
}

const std::string& Sprite::sequence() const {
    return current().name;
}

int Sprite::numFrames() const {
    return sequenceLength(current());
}

double Sprite::frameTime() const {
    const SpriteSequence& s = current();
    // time covers the whole sequence: 1000 over 4 frames gives 250 ms each. Without a time, frames
    // run at 30 per second.
    return s.time > 0 ? s.time / sequenceLength(s) : 1000.0 / 30.0;
}

void Sprite::advance(double ms) {
    // Negated tests also refuse NaN, which would otherwise stick in elapsed_ for good.
    if (!playing_ || !(ms > 0) || !(timeScale > 0) || !std::isfinite(ms * timeScale)) {
        return;
    }
    elapsed_ += ms * timeScale;
    // A handler may pause or switch the sequence: re-read the state on every step.
    for (int steps = 0; playing_ && elapsed_ >= frameTime(); ++steps) {
        if (steps == kMaxStepsPerAdvance) {
            elapsed_ = 0;
            break;
        }
        // The remainder carries over: 120 ms at 50 ms a frame makes two steps and leaves 20.
        elapsed_ -= frameTime();
        step();
    }
}

void Sprite::step() {
    const SpriteSequence& s = current();
    const int n = numFrames();
    SpritePhase phase = SpritePhase::Next;
    // Counts a finished pass and returns true if it was the last, in which case frame_ stays where
    // it is. A loopCount of 0 or less never ends.
    auto finishLoop = [&]() {
        ++loopsDone_;
        if (s.loopCount > 0 && loopsDone_ >= s.loopCount) {
            playing_ = false;
            ended_ = true;
            elapsed_ = 0;
            phase = SpritePhase::Ended;
            return true;
        }
        phase = SpritePhase::Loop;
        return false;
    };
    if (!s.bounce) {
        if (frame_ < n) {
            ++frame_;
        } else if (!finishLoop()) {
            frame_ = 1;
        }
    } else if (direction_ > 0) {
        if (frame_ < n) {
            ++frame_;
        } else {
            // With 4 frames the order is 1 2 3 4 3 2 1 2, so the end frames are not shown twice in
            // a row; a pass is counted on leaving frame 1. The max and min keep a single-frame
            // sequence at 1.
            direction_ = -1;
            frame_ = std::max(1, n - 1);
            phase = SpritePhase::Bounce;
        }
    } else if (frame_ > 1) {
        --frame_;
    } else if (!finishLoop()) {
        direction_ = 1;
        frame_ = std::min(2, n);
    }
    markChanged();
    // Comes last, when the frame and flags are final, since the handler may call back into the
    // sprite. Calling a copy lets it replace onSpriteEvent meanwhile.
    if (auto cb = onSpriteEvent) {
        cb(phase);
    }
}

float Sprite::width() const {
    // Until a width is set, the size follows the current frame and can change as the sprite plays.
    return widthSet_ ? width_ : static_cast<float>(currentSource().width);
}

float Sprite::height() const {
    return heightSet_ ? height_ : static_cast<float>(currentSource().height);
}

const ImageSheet& Sprite::currentSheet() const {
    // Static, so that a reference to it stays valid after the return.
    static const ImageSheet empty{nullptr, {}};
    const SpriteSequence& s = current();
    if (s.sheet) {
        return *s.sheet;
    }
    return sheet_ ? *sheet_ : empty;
}

SheetFrame Sprite::currentSource() const {
    const SpriteSequence& s = current();
    // With start 5, frame_ 1 is sheet frame 5 and frame_ 3 is 7.
    const int index =
        s.frames.empty() ? s.start + frame_ - 1 : s.frames[static_cast<std::size_t>(frame_ - 1)];
    return currentSheet().frame(index);
}

namespace {

void collectSprites(const Group& group, std::vector<std::shared_ptr<Sprite>>& out) {
    for (const auto& c : group.children()) {
        if (c->kind() == ObjectKind::Sprite) {
            out.push_back(std::static_pointer_cast<Sprite>(c));
        } else if (c->kind() == ObjectKind::Group || c->kind() == ObjectKind::Container) {
            collectSprites(static_cast<const Group&>(*c), out);
        }
    }
}

bool isUnder(const DisplayObject& object, const Group& root) {
    for (const DisplayObject* p = object.parent(); p != nullptr; p = p->parent()) {
        if (p == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

void advanceSprites(Group& root, double ms) {
    // Collected before any handler runs: the shared pointers keep removed sprites alive until the
    // loop ends, and sprites added meanwhile wait for the next call.
    std::vector<std::shared_ptr<Sprite>> sprites;
    collectSprites(root, sprites);
    for (const auto& s : sprites) {
        if (isUnder(*s, root)) {  // an earlier sprite's handler may have removed it
            s->advance(ms);
        }
    }
}

}  // namespace platform
