// A cairo drawing surface that owns its cairo objects, and the writers that turn it into a PNG
// or a JPEG file of the pack.
#pragma once

#include <cairo.h>

#include <filesystem>

namespace assetgen::img {

class Canvas {
  public:
    // A transparent ARGB surface of the given size in pixels.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes PNG, or JPEG when the path ends in ".jpg" or ".jpeg" (a JPEG has no alpha: it is
    // flattened on white). False, after a log line, when it cannot.
    bool save(const std::filesystem::path& path) const;

  private:
    void release();
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

bool writePng(cairo_surface_t* surface, const std::filesystem::path& path);
bool writeJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality = 90);

}  // namespace assetgen::img
