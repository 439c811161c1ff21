// Draws a stage into a surface in memory, with no window: headless runs, screenshots and tests.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/picture.hpp"
#include "platform/display/stage.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class TreeRenderer;

class SoftwareRenderer {
  public:
    // A surface of width × height pixels (RGBA32). ok() is false when it cannot be made. With
    // `releasePixels`, pictures of files let their decoded pixels go once they are textures here.
    SoftwareRenderer(int width, int height, std::shared_ptr<PictureStore> pictures = nullptr,
                     bool releasePixels = false);
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    bool ok() const;
    int width() const { return width_; }
    int height() const { return height_; }

    void render(const Stage& stage);
    // As a window draws: only what changed since the last call (see TreeRenderer), straight
    // onto the surface or through a kept frame texture.
    bool renderChanges(const Stage& stage, bool outputKeepsPixels = false);
    // The rectangles the last renderChanges() drew again.
    const std::vector<Bounds>& lastRedrawn() const;
    // The colour at a pixel of the last frame; transparent black outside the surface.
    Color pixel(int x, int y) const;
    // Writes the last frame as PNG; false (with a log line) when it cannot.
    [[nodiscard]] bool savePng(const std::filesystem::path& path) const;
    SDL_Surface* surface() const;

  private:
    struct Handles;
    int width_;
    int height_;
    std::unique_ptr<Handles> handles_;
    std::unique_ptr<TreeRenderer> tree_;
};

}  // namespace platform
