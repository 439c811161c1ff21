/*
 * Holds a cairo surface and its drawing context as one movable owner, and writes the finished
 * pixels to disk. Drawing goes through the context, and save then checks it for errors, flushes
 * the surface and picks a writer by the file extension. The PNG route hands the surface straight
 * to cairo, while the JPEG route flattens it onto white and feeds libjpeg one row at a time. Both
 * writers log the path and return false on the failures they detect.
 */
#include "assetgen/images/canvas.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assetgen/log.hpp"

namespace assetgen::img {

// Cairo reports a failed creation through an object in an error state, not a null pointer. The
// context takes over the surface's error, so a bad size goes unnoticed here and comes out in save.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    release();
}

// The source is left with null pointers, so its destructor frees nothing; its width and height
// keep their old values.
Canvas::Canvas(Canvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)),
      width_(other.width_),
      height_(other.height_) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Without this test, assigning a canvas to itself would destroy the very objects it is about
    // to take over.
    if (this != &other) {
        release();
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

// Nulling each pointer after its destroy call makes a second release do nothing.
void Canvas::release() {
    if (cr_ != nullptr) {
        cairo_destroy(cr_);
        cr_ = nullptr;
    }
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
}

bool Canvas::save(const std::filesystem::path& path) const {
    // Errors stick to a cairo context, so this one check covers every drawing call made before it.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        logLine(path.string() + ": drawing failed: " + cairo_status_to_string(cairo_status(cr_)));
        return false;
    }
    cairo_surface_flush(surface_);
    const std::string ext = path.extension().string();
    // The comparison is case-sensitive, so ".JPG", like any other extension, leads to a PNG.
    if (ext == ".jpg" || ext == ".jpeg") {
        return writeJpeg(surface_, path);
    }
    return writePng(surface_, path);
}

bool writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        logLine(path.string() + ": cannot write PNG: " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Ties libjpeg's cleanup to scope, so that every return frees the compressor. Copying is barred
// because info.err points at the errors member of the same object, and a copy would still point
// into the original.
struct JpegCompressor {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    JpegCompressor() {
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
    }
    ~JpegCompressor() { jpeg_destroy_compress(&info); }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;
};

}  // namespace

bool writeJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo gives null data for a surface that is in error or is not an image surface; testing
    // before fopen avoids leaving an empty file.
    if (data == nullptr || width <= 0 || height <= 0) {
        logLine(path.string() + ": nothing to write");
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        logLine(path.string() + ": cannot open for writing");
        return false;
    }
    // Declared after file, so it is destroyed first, while the stream it writes to is still open.
    JpegCompressor jpeg;
    jpeg_stdio_dest(&jpeg.info, file.get());
    jpeg.info.image_width = static_cast<JDIMENSION>(width);
    jpeg.info.image_height = static_cast<JDIMENSION>(height);
    jpeg.info.input_components = 3;
    jpeg.info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, which must be set before this call, and they
    // reset the quality, which must be set after it.
    jpeg_set_defaults(&jpeg.info);
    jpeg_set_quality(&jpeg.info, quality, TRUE);
    jpeg_start_compress(&jpeg.info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        // Cairo stores premultiplied native-endian ARGB; flatten onto white.
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = px[x];
            const unsigned a = p >> 24;
            const unsigned r = (p >> 16) & 0xff;
            const unsigned g = (p >> 8) & 0xff;
            const unsigned b = p & 0xff;
            // Premultiplied channels never exceed alpha, so the sum stays within 255.
            // Half-transparent red with a = 128 and r = 128 gives 128 + 127 = 255 for red and 127
            // for green and blue, a pink.
            row[x * 3 + 0] = static_cast<unsigned char>(r + (255 - a));
            row[x * 3 + 1] = static_cast<unsigned char>(g + (255 - a));
            row[x * 3 + 2] = static_cast<unsigned char>(b + (255 - a));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&jpeg.info, rows, 1);
    }
    jpeg_finish_compress(&jpeg.info);
    // Tested only after the compressor has finished, because the last buffered bytes are written
    // then.
    if (std::ferror(file.get()) != 0) {
        logLine(path.string() + ": write error");
        return false;
    }
    return true;
}

}  // namespace assetgen::img
