// Draws a Stage's display tree onto an SDL_Renderer with textured and coloured triangles: the
// content area scaled by the screen metrics and anchored left and top. Textures of pictures and
// texts are cached per renderer and dropped once their picture or text is gone.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/display/picture.hpp"
#include "platform/display/stage.hpp"

struct SDL_Renderer;

namespace platform {

class TreeRenderer {
  public:
    // The SDL renderer is borrowed and must outlive this object. The picture store resolves image
    // fills of shapes; without one they are not drawn. With `releasePixels`, a picture read from
    // a file lets its pixels go once it is a texture here (the app's window: one copy in memory).
    explicit TreeRenderer(SDL_Renderer* renderer, std::shared_ptr<PictureStore> pictures = nullptr,
                          bool releasePixels = false);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    // Clears to black and draws the tree; the caller presents or reads the result.
    void render(const Stage& stage);

    // Redraws only what changed since the last call (everything the first time, after a resize,
    // or when most of it changed). An output that keeps its pixels between frames (a window
    // surface) is drawn on directly; otherwise the frame is kept in a texture of its own and
    // copied onto the output. False, with nothing drawn at all, when nothing changed. One
    // renderer per tree may do this: it consumes the tree's change flags.
    bool renderChanges(const Stage& stage, bool outputKeepsPixels = false);
    // With a hold, renderChanges() draws nothing while pictures are still being decoded (for at
    // most a quarter of a second): the last frame stays on screen until the next one is whole.
    void holdForPictures(bool hold);
    // The rectangles the last renderChanges() drew again, in output pixels.
    const std::vector<Bounds>& lastRedrawn() const;

    // Whether picture textures were dropped or decoded pixels released since the last call: the
    // moment to hand freed memory back.
    bool takePicturesLetGo();

    // Textures held for pictures and texts (their derived copies included).
    std::size_t cachedTextures() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
