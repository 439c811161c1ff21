/*
 * Draws a stage's display tree through an SDL renderer, either whole or only where it changed
 * since the last frame. Both ways drop stale cache entries first, then walk the tree from the
 * root, passing matrix, alpha and clip down. A leaf becomes coloured triangles in its own
 * coordinates; they are painted, given their effect, and handed to emit(), which transforms them
 * and submits them to SDL. Textures of pictures and texts are made on first use and kept by serial
 * number between frames. The public class only forwards to Impl, which holds the caches, the kept
 * frame and the damage state.
 */
#include "platform/render/tree_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sheet.hpp"
#include "platform/display/text.hpp"
#include "platform/render/damage.hpp"
#include "platform/render/geometry.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/render/text_raster.hpp"

namespace platform {

using render::Triangles;
using render::Vertex;

namespace {

// Which copy of a picture to draw from. The numeric value is also part of the key for copies of
// sheet parts.
enum class Variant { Normal, Grey, Silhouette };

// Widths of the drawn and the skipped bands for stripes, in the leaf's own units, since the bands
// are cut before the matrix is applied.
constexpr float kStripeOn = 8;
constexpr float kStripeOff = 8;

// Colour effects may push values past 1 or below 0; they are brought back into range here, just
// before drawing. 0.5 becomes 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A negative d shrinks. Shrinking by more than half the size crosses the edges over, so callers
// test the result with empty().
Bounds grow(const Bounds& b, float d) {
    return {b.xMin - d, b.yMin - d, b.xMax + d, b.yMax + d};
}

// The order is the same for each rectangle, so the outer and inner outlines of a ring match corner
// by corner.
std::vector<Point> corners(const Bounds& b) {
    return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
}

void setColor(Triangles& tris, Color c) {
    for (Vertex& v : tris) {
        v.color = c;
    }
}

// The same weights as greyscaleCopy(), so plain shapes and pictures turn equally grey.
float luminance(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Colour effects on plain (untextured) vertices, exact per vertex.
void applyColorEffect(Triangles& tris, FillEffect effect, float param) {
    // Results are not clamped here, as channel() does that later. Effects without a case of their
    // own, such as stripes, leave the colours alone.
    for (Vertex& v : tris) {
        Color& c = v.color;
        switch (effect) {
            case FillEffect::Greyscale: {
                const float l = luminance(c);
                c = {l, l, l, c.a};
                break;
            }
            case FillEffect::Exposure: {
                // The parameter counts in powers of two: 1 doubles the light, -1 halves it, 0
                // changes nothing.
                const float k = std::exp2(param);
                c = {c.r * k, c.g * k, c.b * k, c.a};
                break;
            }
            case FillEffect::Brightness:
                c = {c.r + param, c.g + param, c.b + param, c.a};
                break;
            default:
                break;
        }
    }
}

// Alpha stays as it is, so the shape gets darker or lighter but no more transparent.
void scaleRgb(Triangles& tris, float k) {
    for (Vertex& v : tris) {
        v.color.r *= k;
        v.color.g *= k;
        v.color.b *= k;
    }
}

// Rounds outwards so that partly covered pixels are included: x from 2.3 to 5.1 becomes 2 to 6, a
// width of 4. An empty area gives nullopt.
std::optional<SDL_Rect> pixelRect(const Bounds& b) {
    const int x0 = static_cast<int>(std::floor(b.xMin));
    const int y0 = static_cast<int>(std::floor(b.yMin));
    const int x1 = static_cast<int>(std::ceil(b.xMax));
    const int y1 = static_cast<int>(std::ceil(b.yMax));
    if (x1 <= x0 || y1 <= y0) {
        return std::nullopt;
    }
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

class TreeRenderer::Impl {
  public:
    Impl(SDL_Renderer* renderer, std::shared_ptr<PictureStore> pictures, bool releasePixels)
        : r_(renderer), pictures_(std::move(pictures)), releasePixels_(releasePixels) {}

    // Draws the whole tree to the current render target. The kept frame, the damage state and the
    // list of redrawn rectangles are left untouched.
    void render(const Stage& stage) {
        // The counter goes up before the sweep, which compares it with the frame in which each
        // fill picture was last used.
        ++frame_;
        sweep();
        SDL_GetRendererOutputSize(r_, &outW_, &outH_);
        drawRegion(stage, std::nullopt);
    }

    // Returns whether anything was drawn; false means that the output still shows the last frame
    // or that a hold is on. The hold is checked before changes are collected, so nothing is marked
    // as handled for a frame that was not drawn.
    bool renderChanges(const Stage& stage, bool outputKeepsPixels) {
        if (holding(stage)) {
            return false;
        }
        // The size asked for below is that of the current target, so the real output has to be
        // selected first.
        SDL_SetRenderTarget(r_, nullptr);
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(r_, &w, &h);
        const float scale = stage.metrics().scale;
        const bool kept = outputKeepsPixels || frameTex_;
        // A partial redraw needs last frame's pixels at the same size and scale. The first call is
        // full in either mode: there is no frame texture yet, and the remembered size is 0.
        bool full = !kept || w != frameW_ || h != frameH_ || scale != frameScale_;
        if (full && !outputKeepsPixels) {
            frameTex_.reset(
                SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        }
        frameW_ = w;
        frameH_ = h;
        frameScale_ = scale;
        // The list is replaced even when nothing changed, so lastRedrawn() is then empty.
        redrawn_ = damage_.collect(stage, w, h, full);
        if (!full && redrawn_.empty()) {
            return false;
        }
        // Past three quarters of the output, one full pass is cheaper than many clipped ones.
        if (full || damage_.area() > 0.75 * w * h) {
            // On an output of 800 by 600, damage above 360000 of the 480000 pixels ends up here.
            // The list shrinks to one rectangle, so the loop below runs once.
            full = true;
            redrawn_.assign(1, Bounds{0, 0, static_cast<float>(w), static_cast<float>(h)});
        }
        ++frame_;
        sweep();
        outW_ = w;
        outH_ = h;
        const bool viaTexture = !outputKeepsPixels;
        if (viaTexture && (!frameTex_ || SDL_SetRenderTarget(r_, frameTex_.get()) != 0)) {
            // With the texture gone, the next call finds no kept frame and is full again. Drawing
            // goes straight to the output, which is still the selected target.
            frameTex_.reset();  // no render targets here: draw every frame whole
            redrawn_.assign(1, Bounds{0, 0, static_cast<float>(w), static_cast<float>(h)});
            drawRegion(stage, std::nullopt);
            return true;
        }
        for (const Bounds& b : redrawn_) {
            if (const auto rect = pixelRect(b)) {
                // A full pass goes without a rectangle, so the target is cleared rather than
                // filled within a clip.
                drawRegion(stage, full ? std::nullopt : rect);
            }
        }
        // The frame texture is copied whole even after a small change, because in this mode the
        // output is not expected to keep its pixels. Blending is off, so the copy replaces
        // whatever is there.
        if (viaTexture) {
            SDL_SetRenderTarget(r_, nullptr);
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_SetTextureBlendMode(frameTex_.get(), SDL_BLENDMODE_NONE);
            SDL_RenderCopy(r_, frameTex_.get(), nullptr, nullptr);
        }
        return true;
    }

    const std::vector<Bounds>& lastRedrawn() const { return redrawn_; }

    // Takes effect at the next renderChanges(); render() never holds.
    void holdForPictures(bool hold) { hold_ = hold; }

    // Counts textures of pictures, of their parts and of texts; the kept frame is not included.
    std::size_t cachedTextures() const {
        std::size_t n = 0;
        for (const auto& [serial, e] : pictureTex_) {
            n += (e.normal ? 1 : 0) + (e.grey ? 1 : 0) + (e.silhouette ? 1 : 0) + e.parts.size();
        }
        for (const auto& [serial, e] : textTex_) {
            n += e.texture ? 1 : 0;
        }
        return n;
    }

    // Reading clears the flag, so the same release is not reported twice.
    bool takePicturesLetGo() { return std::exchange(picturesLetGo_, false); }

  private:
    // The weak pointer keeps the cache from holding a picture alive, and tells sweep() when the
    // textures can go.
    struct PictureTextures {
        std::weak_ptr<const Picture> picture;
        render::TexturePtr normal;
        render::TexturePtr grey;
        render::TexturePtr silhouette;
        // Grey and silhouette copies of parts of a sheet, by part and variant.
        std::map<std::array<int, 5>, render::TexturePtr> parts;
    };
    // The texture is valid for one revision of the text; a newer revision has it made again.
    struct TextTexture {
        std::weak_ptr<const DisplayObject> owner;
        unsigned long revision = 0;
        render::TexturePtr texture;
    };
    // Holds the picture itself, so an image fill stays loaded between frames until sweep() finds
    // it unused.
    struct FillPicture {
        PicturePtr picture;
        unsigned long lastFrame = 0;
    };
    // What one leaf draws: its fill (maybe textured) and its stroke.
    struct LeafGeometry {
        // Both lists stay in the leaf's own coordinates until emit() applies the matrix.
        Triangles fill;
        Triangles stroke;
        PicturePtr picture;          // texture source of the fill, when it is a picture
        SheetFrame source;           // the part of the picture shown
        const Text* text = nullptr;  // texture source of the fill, when it is a text
        bool textured() const { return picture != nullptr || text != nullptr; }
    };

    // Draws the tree over black, all of it or only within one rectangle of the output.
    void drawRegion(const Stage& stage, const std::optional<SDL_Rect>& region) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        // SDL_RenderClear ignores the clip and would wipe the whole target, so a region is
        // blackened with a filled rectangle instead. Blending is off for this, so the old pixels
        // are replaced.
        if (region) {
            clip_ = *region;
            SDL_RenderSetClipRect(r_, &*region);
            SDL_RenderFillRect(r_, &*region);
        } else {
            // SDL's clip is off for a full pass, but clip_ still holds the whole output, because
            // culling and containers intersect with it.
            clip_ = SDL_Rect{0, 0, outW_, outH_};
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_RenderClear(r_);
        }
        drawNode(*stage.root(), stage.metrics().toPixels(), 1.0f);
        SDL_RenderSetClipRect(r_, nullptr);
    }

    // The tree's change flags stay set while held, so the frame after covers everything.
    bool holding(const Stage& stage) {
        if (!hold_ || !pictures_) {
            return false;
        }
        const bool decoding = pictures_->decoding();
        // A hold starts only while pictures are being decoded. Once started it outlives the
        // decoding, so that the remaining textures can still be made.
        if (!decoding && !holdStart_) {
            return false;
        }
        const Uint64 now = SDL_GetTicks64();
        if (!holdStart_) {
            holdStart_ = now;
        }
        // The textures of what is in are made while the last frame stays, a few at a frame.
        const Uint64 deadline =
            SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() * kUploadBudgetMs / 1000;
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(r_, &w, &h);
        const Bounds output{0, 0, static_cast<float>(w), static_cast<float>(h)};
        const bool uploaded =
            prepareTextures(*stage.root(), stage.metrics().toPixels(), output, deadline);
        // Ends when all is decoded and uploaded, or when the time is up: a hold begun at 1000 ms
        // still holds at 1249 and draws at 1250. Clearing the start gives the next hold its full
        // time.
        if ((decoding || !uploaded) && now - *holdStart_ < kLongestHoldMs) {
            return true;
        }
        holdStart_.reset();
        return false;
    }

    // Makes the textures that the visible tree will draw from within the output, of pictures
    // already decoded, until the deadline; false when it ran out of time first.
    bool prepareTextures(const DisplayObject& o, const Affine& parent, const Bounds& output,
                         Uint64 deadline) {
        // Leaves out what drawNode() would not draw either, along with everything below it.
        if (!o.isVisible || o.alpha <= 0) {
            return true;
        }
        const Affine m = parent * o.localTransform();
        if (o.kind() == ObjectKind::Group || o.kind() == ObjectKind::Container) {
            // Stops at the first child that ran out of time. The next held frame walks from the
            // root again and passes quickly over textures already made.
            for (const auto& c : static_cast<const Group&>(o).children()) {
                if (!prepareTextures(*c, m, output, deadline)) {
                    return false;
                }
            }
            return true;
        }
        const PicturePtr picture = shownPart(o).first;
        if (!picture || !picture->ready() || o.effect != FillEffect::None) {
            return true;  // effects make their copies when drawn
        }
        // Only the output is tested, not the clip of a container, so a child hidden by its
        // container may still get its texture here.
        if (intersect(transformBounds(m, o.localBounds()), output).empty()) {
            return true;  // off screen: nothing to draw yet
        }
        // Looks up with find() so that merely asking does not add an empty entry.
        if (const auto it = pictureTex_.find(picture->serial());
            it != pictureTex_.end() && it->second.normal) {
            return true;
        }
        // Time is checked only when an upload is due, so a tree whose textures all exist reports
        // true however late it is. An upload that has begun may run past the deadline.
        if (SDL_GetPerformanceCounter() > deadline) {
            return false;
        }
        (void)pictureTexture(picture, Variant::Normal);
        return true;
    }

    // The picture an image or sprite draws from, and the part of it shown.
    static std::pair<PicturePtr, SheetFrame> shownPart(const DisplayObject& o) {
        if (o.kind() == ObjectKind::Image) {
            const auto& image = static_cast<const Image&>(o);
            return {image.picture(), image.source()};
        }
        if (o.kind() == ObjectKind::Sprite) {
            const auto& sprite = static_cast<const Sprite&>(o);
            return {sprite.currentSheet().picture(), sprite.currentSource()};
        }
        // Other kinds, texts included, have no picture of their own and give a null one.
        return {};
    }

    // Runs once at the start of each drawn frame, before cached entries are used.
    void sweep() {
        picturesLetGo_ |= std::erase_if(pictureTex_, [](const auto& e) {
                              return e.second.picture.expired();
                          }) > 0;
        std::erase_if(textTex_, [](const auto& e) { return e.second.owner.expired(); });
        const unsigned long frame = frame_;
        // A fill last used in frame 7 survives the sweep of frame 8 and goes in that of frame 9.
        // Textures are swept above, so those of a picture that dies here go at the next sweep at
        // the earliest.
        std::erase_if(fills_, [frame](const auto& e) { return e.second.lastFrame + 1 < frame; });
    }

    // The raw texture belongs to the caller, who puts it in a TexturePtr. Null in, or a failed
    // creation, gives null out.
    SDL_Texture* upload(SDL_Surface* surface) {
        if (surface == nullptr) {
            return nullptr;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, surface);
        if (t != nullptr) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        return t;
    }

    // Makes the wanted copy on first use and returns the cached one afterwards. The pointer stays
    // owned by the cache.
    SDL_Texture* pictureTexture(const PicturePtr& picture, Variant variant) {
        if (!picture || picture->width() <= 0 || picture->height() <= 0) {
            return nullptr;
        }
        PictureTextures& e = pictureTex_[picture->serial()];
        e.picture = picture;
        render::TexturePtr& slot = variant == Variant::Grey         ? e.grey
                                   : variant == Variant::Silhouette ? e.silhouette
                                                                    : e.normal;
        // A failed upload leaves the slot empty, so the next draw tries again.
        if (!slot) {
            if (variant == Variant::Normal) {
                slot.reset(upload(picture->surface()));
            } else {
                render::SurfacePtr copy = variant == Variant::Grey
                                              ? render::greyscaleCopy(picture->surface())
                                              : render::silhouetteCopy(picture->surface());
                slot.reset(upload(copy.get()));
            }
            // Pixels are let go only after the upload has worked; after a failure they are still
            // needed for the next attempt.
            if (releasePixels_ && slot) {
                picture->releasePixels();
                picturesLetGo_ = true;
            }
        }
        return slot.get();
    }

    // Texts are rasterised in white, which serves as their own silhouette and grey copy.
    SDL_Texture* textTexture(const Text& text) {
        TextTexture& e = textTex_[text.serial()];
        // A new entry has no owner, which counts as expired, so the first use always rasterises.
        // Owner and revision are stored even if no texture results, so an empty text is not tried
        // again until it changes.
        if (e.owner.expired() || e.revision != text.revision()) {
            e.owner = text.weak_from_this();
            e.revision = text.revision();
            render::SurfacePtr surface = render::rasterizeText(text);
            e.texture.reset(upload(surface.get()));
        }
        return e.texture.get();
    }

    // Loads once per path and keeps the result, even a null one, for as long as frames go on using
    // it. Each use renews the entry's frame number.
    PicturePtr fillPicture(const std::string& path) {
        if (!pictures_) {
            return nullptr;
        }
        auto it = fills_.find(path);
        if (it == fills_.end()) {
            it = fills_.emplace(path, FillPicture{pictures_->load(path), frame_}).first;
        }
        it->second.lastFrame = frame_;
        return it->second.picture;
    }

    void drawNode(const DisplayObject& o, const Affine& parent, float parentAlpha) {
        if (!o.isVisible) {
            return;
        }
        // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. At zero the whole branch
        // is skipped.
        const float alpha = parentAlpha * std::clamp(o.alpha.get(), 0.0f, 1.0f);
        if (alpha <= 0) {
            return;
        }
        // The node's own transform applies first, then that of its ancestors.
        const Affine m = parent * o.localTransform();
        switch (o.kind()) {
            case ObjectKind::Group:
                drawChildren(static_cast<const Group&>(o), m, alpha);
                break;
            case ObjectKind::Container:
                drawContainer(static_cast<const Container&>(o), m, alpha);
                break;
            default:
                drawLeaf(o, m, alpha);
                break;
        }
    }

    // Children are drawn in list order, so later ones lie on top.
    void drawChildren(const Group& g, const Affine& m, float alpha) {
        for (const auto& c : g.children()) {
            drawNode(*c, m, alpha);
        }
    }

    // Clips its children to its own bounds within the clip already in force: x from 50 to 150
    // inside a clip from 0 to 100 leaves 50 to 100. SDL clips to upright rectangles, so a rotated
    // container clips to the box around it.
    void drawContainer(const Container& c, const Affine& m, float alpha) {
        const auto rect = pixelRect(transformBounds(m, c.localBounds()));
        SDL_Rect inside{};
        if (!rect || !clip_ || SDL_IntersectRect(&*rect, &*clip_, &inside) == SDL_FALSE) {
            return;  // nothing of it can show
        }
        // Siblings drawn afterwards need the outer clip back, in clip_ and in SDL alike.
        const std::optional<SDL_Rect> saved = clip_;
        clip_ = inside;
        SDL_RenderSetClipRect(r_, &inside);
        drawChildren(c, m, alpha);
        clip_ = saved;
        SDL_RenderSetClipRect(r_, saved ? &*saved : nullptr);
    }

    bool visibleOnScreen(const Bounds& local, const Affine& m) const {
        const Bounds b = transformBounds(m, local);
        if (!clip_) {
            return false;
        }
        // Touching counts as visible, so bounds without width or height, such as those of a
        // straight line, are not dropped at the edge.
        return b.xMax >= static_cast<float>(clip_->x) && b.yMax >= static_cast<float>(clip_->y) &&
               b.xMin <= static_cast<float>(clip_->x + clip_->w) &&
               b.yMin <= static_cast<float>(clip_->y + clip_->h);
    }

    // The fill is built in white as a placeholder that paintFill() recolours; the stroke gets its
    // final colour at once. Strokes of closed shapes lie half outside and half inside the edge.
    void buildShape(const DisplayObject& o, float pxScale, LeafGeometry& g) {
        const Bounds lb = o.localBounds();
        const float sw = o.strokeWidth;
        const float h = sw / 2;
        const Color white{1, 1, 1, 1};
        const Color stroke = o.strokeColor;
        // Joints are rounded only when the stroke is at least 3 output pixels wide: a width of 2
        // gets none at scale 1, but does at scale 2.
        const int joints = sw * pxScale >= 3 ? render::circleSegments(h * pxScale) : 0;
        switch (o.kind()) {
            case ObjectKind::Rect: {
                render::fillRect(g.fill, lb, white);
                if (sw > 0) {
                    const Bounds inner = grow(lb, -h);
                    // A stroke at least as wide as the rectangle leaves no hole: for a side of 10
                    // and a stroke of 12, the inner edges cross, and the stroke becomes one solid
                    // rectangle.
                    if (inner.empty()) {
                        render::fillRect(g.stroke, grow(lb, h), stroke);
                    } else {
                        render::fillRing(g.stroke, corners(grow(lb, h)), corners(inner), stroke);
                    }
                }
                break;
            }
            case ObjectKind::RoundedRect: {
                const float r = static_cast<const RoundedRect&>(o).radius;
                // Segments for one corner, a quarter of a full circle at the outer radius in
                // output pixels, and at least 2. Both outlines of the ring use the same n, so
                // their points pair up.
                const int n = std::max(2, render::circleSegments((r + h) * pxScale) / 4);
                render::fillConvex(g.fill, render::roundedRectOutline(lb, r, n), white);
                if (sw > 0) {
                    const Bounds inner = grow(lb, -h);
                    const auto outer = render::roundedRectOutline(grow(lb, h), r + h, n);
                    if (inner.empty()) {
                        render::fillConvex(g.stroke, outer, stroke);
                    } else {
                        // The inner radius stops at 0: radius 4 with a stroke of 12 would give -2,
                        // and the hole gets square corners instead.
                        render::fillRing(
                            g.stroke, outer,
                            render::roundedRectOutline(inner, std::max(0.0f, r - h), n), stroke);
                    }
                }
                break;
            }
            case ObjectKind::Circle: {
                const float r = static_cast<const Circle&>(o).radius;
                const Point c{(lb.xMin + lb.xMax) / 2, (lb.yMin + lb.yMax) / 2};
                // Counted for the outer edge of the stroke, the largest circle here, and used for
                // all outlines so that the ring's points pair up.
                const int n = render::circleSegments((r + h) * pxScale);
                render::fillConvex(g.fill, render::circleOutline(c, r, n), white);
                if (sw > 0) {
                    render::fillRing(g.stroke, render::circleOutline(c, r + h, n),
                                     render::circleOutline(c, std::max(0.0f, r - h), n), stroke);
                }
                break;
            }
            case ObjectKind::Polygon: {
                const auto& poly = static_cast<const Polygon&>(o);
                const Point off = poly.anchorOffset();
                // A copy, because the anchor offset is added to each point and the polygon's own
                // vertices must not move.
                std::vector<Point> v = poly.vertices();
                for (Point& p : v) {
                    p = {p.x + off.x, p.y + off.y};
                }
                render::fillPolygon(g.fill, v, white);
                render::strokePolyline(g.stroke, v, true, sw, stroke, joints);
                break;
            }
            // A line is all stroke: its fill stays empty, and emit() skips empty lists.
            case ObjectKind::Line:
                render::strokePolyline(g.stroke, static_cast<const Line&>(o).points(), false, sw,
                                       stroke, joints);
                break;
            default:
                break;
        }
    }

    // Lays the picture part or the text over the leaf's bounds. When there is nothing to show, g
    // is left without a texture source, which tells drawLeaf() to stop.
    void buildTextured(const DisplayObject& o, LeafGeometry& g) {
        const Bounds lb = o.localBounds();
        Bounds uv{0, 0, 1, 1};
        if (o.kind() == ObjectKind::Text) {
            const auto& text = static_cast<const Text&>(o);
            // An empty text has no glyphs: without this its fill would be drawn as a solid box.
            if (textTexture(text) == nullptr) {
                return;
            }
            g.text = &text;
        } else {
            SheetFrame src;
            std::tie(g.picture, src) = shownPart(o);
            if (!g.picture || g.picture->width() <= 0 || g.picture->height() <= 0 ||
                src.width <= 0 || src.height <= 0) {
                g.picture = nullptr;
                return;
            }
            const auto pw = static_cast<float>(g.picture->width());
            const auto ph = static_cast<float>(g.picture->height());
            // Pixels of the sheet become fractions of it: a frame 64 wide at x 64 in a picture 256
            // wide runs from 0.25 to 0.5.
            uv = {static_cast<float>(src.x) / pw, static_cast<float>(src.y) / ph,
                  static_cast<float>(src.x + src.width) / pw,
                  static_cast<float>(src.y + src.height) / ph};
            g.source = src;
        }
        render::fillRect(g.fill, lb, {1, 1, 1, 1});
        render::mapTexture(g.fill, lb, uv);
    }

    // Fill colours: a solid tint, a gradient, or white under an image fill.
    void paintFill(const DisplayObject& o, LeafGeometry& g) {
        const Paint& paint = o.fill;
        switch (paint.type) {
            case Paint::Type::None:
                // Vertex colours multiply the texture, so white shows a picture or text in its own
                // colours. A plain shape without paint has no fill at all.
                if (g.textured()) {
                    setColor(g.fill, {1, 1, 1, 1});
                } else {
                    g.fill.clear();
                }
                break;
            case Paint::Type::Solid:
                // On a picture or text this acts as a tint, since the texture is multiplied by it.
                setColor(g.fill, paint.color);
                break;
            case Paint::Type::Gradient:
                render::applyGradient(g.fill, o.localBounds(), paint.color, paint.color2,
                                      render::gradientDirection(paint.direction));
                break;
            case Paint::Type::Image:
                // A leaf that already has a texture keeps it, and the image paint then only means
                // white. For a shape, the picture is stretched over its bounds; without a picture
                // there is no fill.
                if (!g.textured()) {
                    g.picture = fillPicture(paint.imagePath);
                    if (!g.picture) {
                        g.fill.clear();
                        break;
                    }
                    render::mapTexture(g.fill, o.localBounds(), {0, 0, 1, 1});
                    g.source = {0, 0, g.picture->width(), g.picture->height()};
                }
                setColor(g.fill, {1, 1, 1, 1});
                break;
        }
    }

    // A grey or white copy of a small part of a big sheet is made of that part alone, and the
    // triangles are mapped onto it; otherwise the whole picture's texture serves.
    SDL_Texture* variantTexture(const LeafGeometry& g, Triangles& tris, Variant variant) {
        // These cases need no copy of a part: the normal texture covers the whole sheet, and a
        // text has its own texture.
        if (variant == Variant::Normal || g.text != nullptr || !g.picture) {
            return fillTexture(g, variant);
        }
        const Picture& picture = *g.picture;
        const SDL_Rect all{0, 0, picture.width(), picture.height()};
        const SDL_Rect wanted{g.source.x, g.source.y, g.source.width, g.source.height};
        SDL_Rect part{};
        // A part covering half the picture or more uses the full copy. In a sheet of 1000 by 1000,
        // a part of 500 by 500 gets its own copy and one of 800 by 700 does not. The products are
        // computed in long long so that big sheets do not overflow.
        if (SDL_IntersectRect(&wanted, &all, &part) == SDL_FALSE ||
            2LL * part.w * part.h >= 1LL * all.w * all.h) {
            return fillTexture(g, variant);
        }
        const auto pw = static_cast<float>(all.w);
        const auto ph = static_cast<float>(all.h);
        // SDL refuses coordinates outside [0, 1], which rounding here can reach by a hair.
        auto onPart = [](float u, float size, int start, int length) {
            return std::clamp((u * size - static_cast<float>(start)) / static_cast<float>(length),
                              0.0f, 1.0f);
        };
        // Rewrites the caller's triangles, so those same triangles must be drawn with the returned
        // texture. In a sheet 1000 wide, u 0.55 on a part 100 wide at x 500 becomes 0.5.
        for (Vertex& v : tris) {
            v.uv = {onPart(v.uv.x, pw, part.x, part.w), onPart(v.uv.y, ph, part.y, part.h)};
        }
        PictureTextures& e = pictureTex_[picture.serial()];
        // The entry may be new; without its picture set it would count as expired, and the next
        // sweep would drop it.
        e.picture = g.picture;
        render::TexturePtr& slot =
            e.parts[{part.x, part.y, part.w, part.h, static_cast<int>(variant)}];
        if (!slot) {
            // The pixels stay: other parts of the sheet are likely to follow.
            render::SurfacePtr copy = variant == Variant::Grey
                                          ? render::greyscaleCopy(picture.surface(), &part)
                                          : render::silhouetteCopy(picture.surface(), &part);
            slot.reset(upload(copy.get()));
        }
        return slot.get();
    }

    SDL_Texture* fillTexture(const LeafGeometry& g, Variant variant) {
        if (g.text != nullptr) {
            return textTexture(*g.text);  // white already
        }
        return pictureTexture(g.picture, variant);
    }

    void drawLeaf(const DisplayObject& o, const Affine& m, float alpha) {
        // Grows by the whole stroke width although half of it lies outside the edge, which leaves
        // room for joints that stick out.
        const Bounds reach = grow(o.localBounds(), o.strokeWidth);
        if (!visibleOnScreen(reach, m)) {
            return;
        }
        // The mean scale, from the area factor of the matrix; rotation does not change it. Scaling
        // by 4 and 1 gives 2. It only sets how finely curves are divided.
        const float pxScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        LeafGeometry g;
        const ObjectKind kind = o.kind();
        if (kind == ObjectKind::Image || kind == ObjectKind::Sprite || kind == ObjectKind::Text) {
            buildTextured(o, g);
            // Without a texture the stroke is left out as well, so an empty text or a missing
            // picture draws nothing.
            if (!g.textured()) {
                return;
            }
        } else {
            buildShape(o, pxScale, g);
        }
        paintFill(o, g);
        const FillEffect effect = o.effect;
        const float param = o.effectParam;
        applyColorEffect(g.stroke, effect, param);
        // Stripes cut the geometry instead of changing colours, so they work the same with and
        // without a texture. Fill and stroke use the same bands and parameter.
        if (effect == FillEffect::Stripes) {
            g.fill = render::clipToBands(g.fill, kStripeOn, kStripeOff, param);
            g.stroke = render::clipToBands(g.stroke, kStripeOn, kStripeOff, param);
        }
        if (!g.textured()) {
            applyColorEffect(g.fill, effect, param);
            emit(nullptr, g.fill, m, alpha, SDL_BLENDMODE_BLEND);
        } else {
            drawTexturedFill(g, m, alpha, effect, param);
        }
        // The stroke comes after the fill, so its inner half covers the fill's edge.
        emit(nullptr, g.stroke, m, alpha, SDL_BLENDMODE_BLEND);
    }

    // Textures cannot be recoloured per texel by vertex colours alone: greyscale uses a grey copy,
    // exposure above 0 and brightness above 0 add light in further additive passes.
    void drawTexturedFill(LeafGeometry& g, const Affine& m, float alpha, FillEffect effect,
                          float param) {
        // A text never counts as opaque, since the space around its glyphs is transparent.
        const bool opaque = g.text == nullptr && g.picture != nullptr && g.picture->opaque();
        switch (effect) {
            case FillEffect::Greyscale:
                // The tint is greyed as well as the texture; a coloured tint over a grey copy
                // would bring colour back.
                applyColorEffect(g.fill, effect, param);
                {
                    // Has to come before the drawing, as it may move the texture coordinates onto
                    // a smaller copy.
                    SDL_Texture* grey = variantTexture(g, g.fill, Variant::Grey);
                    emit(grey, g.fill, m, alpha, SDL_BLENDMODE_BLEND, opaque);
                }
                return;
            case FillEffect::Exposure: {
                SDL_Texture* tex = fillTexture(g, Variant::Normal);
                if (param <= 0) {
                    // Darkening needs a single pass, since vertex colours up to 1 can scale the
                    // texture down: -1 halves it.
                    scaleRgb(g.fill, std::exp2(param));
                    emit(tex, g.fill, m, alpha, SDL_BLENDMODE_BLEND);
                    return;
                }
                emit(tex, g.fill, m, alpha, SDL_BLENDMODE_BLEND);
                // The first pass gives the picture once, the others add the rest. At 1.5 the
                // factor is about 2.83, so passes of 1 and about 0.83 follow. Each adds at most 1,
                // the most a vertex colour can carry, so four passes stop at five times the light.
                float extra = std::exp2(param) - 1;
                for (int pass = 0; pass < 4 && extra > 0.002f; ++pass) {
                    const float k = std::min(extra, 1.0f);
                    Triangles light = g.fill;
                    scaleRgb(light, k);
                    emit(tex, light, m, alpha, SDL_BLENDMODE_ADD);
                    extra -= k;
                }
                return;
            }
            case FillEffect::Brightness: {
                SDL_Texture* tex = fillTexture(g, Variant::Normal);
                if (param <= 0) {
                    // No subtractive blending in every renderer: darkening is approximated by
                    // scaling towards black.
                    scaleRgb(g.fill, std::max(0.0f, 1 + param));
                    emit(tex, g.fill, m, alpha, SDL_BLENDMODE_BLEND);
                    return;
                }
                emit(tex, g.fill, m, alpha, SDL_BLENDMODE_BLEND);
                // Adds the same amount to each channel: 0.2 adds 51 of 255 where the picture is
                // opaque, and less where its alpha is lower. The tint is dropped from this pass,
                // but the vertex alpha is kept.
                Triangles light = g.fill;
                const float k = std::min(param, 1.0f);
                for (Vertex& v : light) {
                    v.color = {k, k, k, v.color.a};
                }
                // Works on the light triangles, as those are the ones drawn with the silhouette
                // and may get new texture coordinates.
                SDL_Texture* white = variantTexture(g, light, Variant::Silhouette);
                emit(white, light, m, alpha, SDL_BLENDMODE_ADD);
                return;
            }
            default:
                emit(fillTexture(g, Variant::Normal), g.fill, m, alpha, SDL_BLENDMODE_BLEND,
                     opaque);
                return;
        }
    }

    // SDL's software renderer scales a picture that reaches past the output into a scratch
    // surface of its whole size on every draw (a wide background, even for a small damaged
    // rectangle); cut to the output, only what can show is scaled.
    void cropToOutput(std::vector<SDL_Vertex>& quad) const {
        float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : quad) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        const auto w = static_cast<float>(outW_);
        const auto h = static_cast<float>(outH_);
        // Nothing to cut when the quad has no area or already lies within the output; the next
        // test leaves one that is wholly outside to SDL.
        if (x1 <= x0 || y1 <= y0 || (x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h)) {
            return;
        }
        const float cx0 = std::max(x0, 0.0f), cx1 = std::min(x1, w);
        const float cy0 = std::max(y0, 0.0f), cy1 = std::min(y1, h);
        if (cx1 <= cx0 || cy1 <= cy0) {
            return;
        }
        // An axis-aligned rectangle whose u follows x and v follows y (no quarter turn).
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        // Each vertex must sit exactly on a corner of the bounding box, which rules out rotated
        // and sheared quads. The texture coordinates of each side are noted on the way.
        for (const SDL_Vertex& v : quad) {
            const bool left = v.position.x == x0, top = v.position.y == y0;
            if ((!left && v.position.x != x1) || (!top && v.position.y != y1)) {
                return;
            }
            (left ? u0 : u1) = v.tex_coord.x;
            (top ? v0 : v1) = v.tex_coord.y;
        }
        // Checks the noted coordinates against all vertices. In a quarter turn u changes along y,
        // so they disagree and the quad is left whole.
        for (const SDL_Vertex& v : quad) {
            if ((v.position.x == x0 ? u0 : u1) != v.tex_coord.x ||
                (v.position.y == y0 ? v0 : v1) != v.tex_coord.y) {
                return;
            }
        }
        auto along = [](float from, float to, float t) { return from + (to - from) * t; };
        // Texture coordinates move in step with the edges, so the picture does not shift. A quad
        // from -100 to 300 on an output 200 wide, with u from 0 to 1, becomes 0 to 200 with u from
        // 0.25 to 0.75.
        for (SDL_Vertex& v : quad) {
            const float x = v.position.x == x0 ? cx0 : cx1;
            const float y = v.position.y == y0 ? cy0 : cy1;
            v.tex_coord = {std::clamp(along(u0, u1, (x - x0) / (x1 - x0)), 0.0f, 1.0f),
                           std::clamp(along(v0, v1, (y - y0) / (y1 - y0)), 0.0f, 1.0f)};
            v.position = {x, y};
        }
    }

    // An opaque texture (or none) under opaque vertex colours is copied, not blended: the same
    // pixels, at a fraction of the cost in a software renderer.
    void emit(SDL_Texture* tex, const Triangles& tris, const Affine& m, float alpha,
              SDL_BlendMode blend, bool opaqueTexture = false) {
        if (tris.empty()) {
            return;
        }
        // The buffer is a member so that its memory is reused from one call to the next.
        scratch_.resize(tris.size());
        bool opaque = blend == SDL_BLENDMODE_BLEND && (tex == nullptr || opaqueTexture);
        for (std::size_t i = 0; i < tris.size(); ++i) {
            const Vertex& v = tris[i];
            const Point p = m.apply(v.p);
            scratch_[i] = SDL_Vertex{{p.x, p.y},
                                     {channel(v.color.r), channel(v.color.g), channel(v.color.b),
                                      channel(v.color.a * alpha)},
                                     {v.uv.x, v.uv.y}};
            // Tested after rounding to a byte, so an alpha of 0.999 still counts as 255. One
            // vertex below that keeps blending on for the whole list.
            opaque = opaque && scratch_[i].color.a == 255;
        }
        if (opaque) {
            blend = SDL_BLENDMODE_NONE;
        }
        // Six vertices are the two triangles of a quad, the only form cropToOutput() can cut.
        if (tex != nullptr && scratch_.size() == 6) {
            cropToOutput(scratch_);
        }
        // SDL takes the blend mode from the texture when there is one, otherwise from the
        // renderer. A cached texture serves many draws in different modes, so it is set each time.
        if (tex != nullptr) {
            SDL_SetTextureBlendMode(tex, blend);
        } else {
            SDL_SetRenderDrawBlendMode(r_, blend);
        }
        SDL_RenderGeometry(r_, tex, scratch_.data(), static_cast<int>(scratch_.size()), nullptr, 0);
    }

    // Milliseconds after which a frame is drawn even if pictures are still on their way.
    static constexpr Uint64 kLongestHoldMs = 250;
    // Milliseconds that one held frame may spend on making textures.
    static constexpr Uint64 kUploadBudgetMs = 6;

    // Not owned here. The cached textures are made with it and can be used with no other renderer.
    SDL_Renderer* r_;
    std::shared_ptr<PictureStore> pictures_;
    bool releasePixels_;
    bool picturesLetGo_ = false;  // textures dropped or pixels released since the last take
    bool hold_ = false;
    // Set while a hold is running and empty otherwise.
    std::optional<Uint64> holdStart_;
    std::unordered_map<unsigned long, PictureTextures> pictureTex_;
    std::unordered_map<unsigned long, TextTexture> textTex_;
    std::unordered_map<std::string, FillPicture> fills_;
    unsigned long frame_ = 0;
    // The clip now in force, in output pixels. It mirrors SDL's own and must be changed together
    // with it, since culling relies on it.
    std::optional<SDL_Rect> clip_;
    // Size of the output for the current frame, set before drawRegion(), which uses it for the
    // full clip; cropToOutput() cuts to it.
    int outW_ = 0;
    int outH_ = 0;
    std::vector<SDL_Vertex> scratch_;
    DamageTracker damage_;
    render::TexturePtr frameTex_;  // the kept frame of renderChanges()
    // Size and scale at the last collected frame; a difference from the current ones forces a full
    // redraw.
    int frameW_ = 0;
    int frameH_ = 0;
    float frameScale_ = 0;
    std::vector<Bounds> redrawn_;
};

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, std::shared_ptr<PictureStore> pictures,
                           bool releasePixels)
    : impl_(std::make_unique<Impl>(renderer, std::move(pictures), releasePixels)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
TreeRenderer::~TreeRenderer() = default;

void TreeRenderer::render(const Stage& stage) {
    impl_->render(stage);
}

bool TreeRenderer::renderChanges(const Stage& stage, bool outputKeepsPixels) {
    return impl_->renderChanges(stage, outputKeepsPixels);
}

void TreeRenderer::holdForPictures(bool hold) {
    impl_->holdForPictures(hold);
}

const std::vector<Bounds>& TreeRenderer::lastRedrawn() const {
    return impl_->lastRedrawn();
}

bool TreeRenderer::takePicturesLetGo() {
    return impl_->takePicturesLetGo();
}

std::size_t TreeRenderer::cachedTextures() const {
    return impl_->cachedTextures();
}

}  // namespace platform
