// The app's window: draws a stage with an accelerated, vsynced renderer (or SDL's software
// renderer where no accelerated one exists) and presents it. Where OpenGL is only emulated on the
// processor, it draws into the window's surface instead and shows just the rectangles that
// changed.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/display/picture.hpp"
#include "platform/display/sdl_session.hpp"
#include "platform/display/stage.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class TreeRenderer;

class WindowRenderer {
  public:
    // A resizable window titled "Tamberlo" of width × height pixels, at most the display's usable
    // area; null (with SDL's message in
    // `error`) when no window or renderer can be opened.
    static std::unique_ptr<WindowRenderer> create(int width, int height, std::string& error,
                                                  std::shared_ptr<PictureStore> pictures = nullptr);
    ~WindowRenderer();
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // Draws what changed on the stage and presents the frame; when nothing changed, neither
    // draws nor presents and returns false.
    bool render(const Stage& stage);
    // The drawable size in pixels (also the window's size in event coordinates), for
    // ScreenMetrics::forWindow; read it again after the window was resized.
    std::pair<int, int> pixelSize() const;
    // For the event loop (window id, fullscreen).
    SDL_Window* window() const;

  private:
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit WindowRenderer(Token);  // through create() only

  private:
    // Switches to a software renderer on the window's surface; false when there is none.
    bool useWindowSurface();
    // Draws through the current renderer from now on.
    void attachTree();
    void returnFreedPictureMemory();
    struct Handles;
    SdlSession video_;
    std::unique_ptr<Handles> handles_;
    std::unique_ptr<TreeRenderer> tree_;
};

}  // namespace platform
