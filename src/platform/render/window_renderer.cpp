#include "platform/render/window_renderer.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/render/sdl_handles.hpp"
#include "platform/render/tree_renderer.hpp"

namespace platform {

// Window before renderer: the renderer goes first.
struct WindowRenderer::Handles {
    render::WindowPtr window;
    render::RendererPtr renderer;
};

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
    w->handles_->renderer.reset(SDL_CreateRenderer(
        w->handles_->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!w->handles_->renderer) {
        w->handles_->renderer.reset(
            SDL_CreateRenderer(w->handles_->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!w->handles_->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    w->tree_ = std::make_unique<TreeRenderer>(w->handles_->renderer.get(), std::move(pictures));
    return w;
}

WindowRenderer::~WindowRenderer() {
    tree_.reset();  // its textures belong to the renderer
    handles_->renderer.reset();
    handles_->window.reset();
}

void WindowRenderer::render(const Stage& stage) {
    tree_->render(stage);
    SDL_RenderPresent(handles_->renderer.get());
}

std::pair<int, int> WindowRenderer::pixelSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(handles_->renderer.get(), &w, &h);
    return {w, h};
}

SDL_Window* WindowRenderer::window() const {
    return handles_->window.get();
}

}  // namespace platform
