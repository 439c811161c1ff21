/*
 * Draws a stage into a surface in memory, without a window, and lets the result be read as pixels
 * or saved as a PNG. The constructor builds a chain of surface, SDL renderer and tree renderer,
 * each needing the one before; if a link fails, the tree renderer stays null and ok reports false.
 * Drawing is left to the tree renderer, and both render methods flush SDL's queue afterwards so
 * that pixel, savePng and surface see the finished frame.
 */
#include "platform/render/software_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/core/file_io.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/render/tree_renderer.hpp"

namespace platform {

// Surface before renderer: the renderer draws into the surface and goes first.
struct SoftwareRenderer::Handles {
    render::SurfacePtr surface;
    render::RendererPtr renderer;
};

SoftwareRenderer::SoftwareRenderer(int width, int height, std::shared_ptr<PictureStore> pictures,
                                   bool releasePixels)
    : width_(width), height_(height), handles_(std::make_unique<Handles>()) {
    if (width <= 0 || height <= 0) {
        logLine("Software renderer: invalid size");
        return;
    }
    // This format puts the bytes in the order R, G, B, A on every platform, which pixel relies on.
    handles_->surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (handles_->surface) {
        handles_->renderer.reset(SDL_CreateSoftwareRenderer(handles_->surface.get()));
    }
    // Also catches a failed surface, since no renderer is made without one.
    if (!handles_->renderer) {
        logLine(std::string("Software renderer unavailable: ") + SDL_GetError());
        return;
    }
    tree_ = std::make_unique<TreeRenderer>(handles_->renderer.get(), std::move(pictures),
                                           releasePixels);
}

SoftwareRenderer::~SoftwareRenderer() {
    tree_.reset();  // its textures belong to the renderer
    // The surface is still alive here and goes last, together with the handles.
    handles_->renderer.reset();
}

bool SoftwareRenderer::ok() const {
    return tree_ != nullptr;
}

void SoftwareRenderer::render(const Stage& stage) {
    if (!ok()) {
        return;
    }
    tree_->render(stage);
    // SDL may hold drawing commands back in a batch; without the flush the surface could still
    // lack them.
    SDL_RenderFlush(handles_->renderer.get());
}

bool SoftwareRenderer::renderChanges(const Stage& stage, bool outputKeepsPixels) {
    if (!ok()) {
        return false;
    }
    const bool drawn = tree_->renderChanges(stage, outputKeepsPixels);
    SDL_RenderFlush(handles_->renderer.get());
    return drawn;
}

const std::vector<Bounds>& SoftwareRenderer::lastRedrawn() const {
    // An empty list that lives on, so a reference can be returned even when there is no tree
    // renderer.
    static const std::vector<Bounds> kNone;
    return ok() ? tree_->lastRedrawn() : kNone;
}

Color SoftwareRenderer::pixel(int x, int y) const {
    SDL_Surface* s = handles_->surface.get();
    if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) {
        return {0, 0, 0, 0};
    }
    SDL_LockSurface(s);
    // Rows are pitch bytes apart, which may be more than width times 4. With a pitch of 400, the
    // pixel at x = 3, y = 2 starts at byte 812.
    const auto* p =
        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4;
    const Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    SDL_UnlockSurface(s);
    return c;
}

namespace {

// An SDL stream that appends what is written to a string: the PNG is made in memory, so that
// writing it to the file can be checked byte by byte.
SDL_RWops* appendingStream(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    // The stream only borrows the string, which must therefore outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only asking where the end is makes sense here.
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? self->size(self) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        text->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Frees the stream alone; the string with the finished bytes stays with the caller.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool SoftwareRenderer::savePng(const std::filesystem::path& path) const {
    std::string png;
    SDL_RWops* stream = appendingStream(png);
    // The last argument makes SDL_image close the stream, so it must not be used or closed again
    // after the call.
    if (!handles_->surface || stream == nullptr ||
        IMG_SavePNG_RW(handles_->surface.get(), stream, 1) != 0) {
        logLine("Could not write " + path.string() + ": " + IMG_GetError());
        return false;
    }
    // The file is touched only once the whole PNG exists, so a failed encoding leaves an earlier
    // file as it was.
    std::string why;
    if (!writeFile(path, png, &why)) {
        logLine("Could not write " + path.string() + ": " + why);
        return false;
    }
    return true;
}

// The surface stays owned by this object: the caller must not free it or use it after the renderer
// is gone. Null when it could not be made.
SDL_Surface* SoftwareRenderer::surface() const {
    return handles_->surface.get();
}

}  // namespace platform
