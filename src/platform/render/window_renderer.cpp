#include "platform/render/window_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/heap_trim.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/render/tree_renderer.hpp"

namespace platform {

// Window before renderer: the renderer goes first.
struct WindowRenderer::Handles {
    render::WindowPtr window;
    render::RendererPtr renderer;
    // Drawing straight into the window's own surface (owned by the window), which keeps its
    // pixels between frames and is shown by the rectangles that changed.
    SDL_Surface* surface = nullptr;
    std::shared_ptr<PictureStore> pictures;
};

namespace {

// OpenGL emulated on the processor (no GPU driver) copies and shows the whole window every
// frame; drawing into the window surface shows only what changed instead.
bool emulatedGl() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (SDL_GL_GetCurrentContext() == nullptr || getString == nullptr) {
        return false;
    }
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (name == nullptr) {
        return false;
    }
    const std::string s(name);
    return s.find("llvmpipe") != std::string::npos || s.find("softpipe") != std::string::npos ||
           s.find("Software Rasterizer") != std::string::npos;
}

// Without a GPU device node, OpenGL can only be emulated on the processor. Probing it would load
// the emulation (a compiler and its relocations, over 15 MB that stay mapped for the run) just to
// learn that the window surface is the better choice.
bool gpuDevicePresent() {
#if !defined(__linux__)
    return true;  // no such device nodes to look at: ask OpenGL
#endif
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
}

}  // namespace

bool WindowRenderer::useWindowSurface() {
    tree_.reset();  // its textures belong to the renderer
    handles_->renderer.reset();
    // The window's own framebuffer (shared memory on X11), not one emulated through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    handles_->surface = SDL_GetWindowSurface(handles_->window.get());
    if (handles_->surface != nullptr) {
        handles_->renderer.reset(SDL_CreateSoftwareRenderer(handles_->surface));
    }
    if (!handles_->renderer) {
        handles_->surface = nullptr;
        return false;
    }
    attachTree();
    return true;
}

WindowRenderer::WindowRenderer(Token)
    : video_(SDL_INIT_VIDEO), handles_(std::make_unique<Handles>()) {}

std::unique_ptr<WindowRenderer> WindowRenderer::create(int width, int height, std::string& error,
                                                       std::shared_ptr<PictureStore> pictures) {
    auto w = std::make_unique<WindowRenderer>(Token{});
    if (!w->video_.ok()) {
        error = w->video_.error();
        return nullptr;
    }
    // Never larger than the display can show: a huge window would only cost memory.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    w->handles_->window.reset(SDL_CreateWindow("Tamberlo", SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, width, height,
                                               SDL_WINDOW_RESIZABLE));
    if (!w->handles_->window) {
        error = SDL_GetError();
        return nullptr;
    }
    w->handles_->pictures = pictures;
    if (!gpuDevicePresent() && w->useWindowSurface()) {
        return w;
    }
    w->handles_->renderer.reset(SDL_CreateRenderer(
        w->handles_->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (w->handles_->renderer && emulatedGl() && w->useWindowSurface()) {
        return w;
    }
    if (!w->handles_->renderer) {
        w->handles_->renderer.reset(
            SDL_CreateRenderer(w->handles_->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!w->handles_->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    w->attachTree();
    return w;
}

WindowRenderer::~WindowRenderer() {
    tree_.reset();  // its textures belong to the renderer
    handles_->renderer.reset();
    handles_->window.reset();
}

bool WindowRenderer::render(const Stage& stage) {
    if (!tree_) {
        return false;  // the window lost its surface and no renderer could be made again
    }
    if (handles_->surface == nullptr) {
        if (!tree_->renderChanges(stage)) {
            return false;
        }
        SDL_RenderPresent(handles_->renderer.get());
        returnFreedPictureMemory();
        return true;
    }
    // A resized window has a new surface: draw it whole.
    SDL_Surface* now = SDL_GetWindowSurface(handles_->window.get());
    if (now != handles_->surface && !useWindowSurface()) {
        return false;
    }
    if (!tree_->renderChanges(stage, true)) {
        return false;
    }
    SDL_RenderFlush(handles_->renderer.get());
    std::vector<SDL_Rect> rects;
    for (const Bounds& b : tree_->lastRedrawn()) {
        rects.push_back(SDL_Rect{static_cast<int>(b.xMin), static_cast<int>(b.yMin),
                                 static_cast<int>(b.width()), static_cast<int>(b.height())});
    }
    SDL_UpdateWindowSurfaceRects(handles_->window.get(), rects.data(),
                                 static_cast<int>(rects.size()));
    returnFreedPictureMemory();
    return true;
}

void WindowRenderer::attachTree() {
    // One copy of a picture in memory: its pixels go once it is a texture. The last frame stays
    // on screen while the next scene's pictures come in.
    tree_ = std::make_unique<TreeRenderer>(handles_->renderer.get(), handles_->pictures, true);
    tree_->holdForPictures(true);
}

void WindowRenderer::returnFreedPictureMemory() {
    // Decoded pixels and old scenes' textures are megabytes each; the heap would keep their pages.
    if (tree_->takePicturesLetGo()) {
        returnFreeHeapPages();
    }
}

std::pair<int, int> WindowRenderer::pixelSize() const {
    int w = 0;
    int h = 0;
    if (handles_->surface != nullptr) {
        SDL_GetWindowSizeInPixels(handles_->window.get(), &w, &h);
        return {w, h};
    }
    SDL_GetRendererOutputSize(handles_->renderer.get(), &w, &h);
    return {w, h};
}

SDL_Window* WindowRenderer::window() const {
    return handles_->window.get();
}

}  // namespace platform
