#include "platform/engine/engine.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/display/sdl_session.hpp"
#include "platform/engine/quit_signals.hpp"
#include "platform/render/software_renderer.hpp"
#include "platform/render/window_renderer.hpp"

namespace platform {

std::unique_ptr<Engine> Engine::create(const EngineConfig& config, std::string& error) {
    auto engine = std::make_unique<Engine>(config);
    if (!config.headless) {
        // SDL falls back to drivers that show nothing when there is no display.
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy") {
            error = "no display is available";
            return nullptr;
        }
        engine->window_ = WindowRenderer::create(config.windowWidth, config.windowHeight, error,
                                                 engine->pictures_);
        if (!engine->window_) {
            return nullptr;
        }
        auto [w, h] = engine->window_->pixelSize();
        engine->updateMetrics(w, h);
        engine->textInputOn_ = true;  // SDL starts with text input on; the first frame stops it
    }
    return engine;
}

namespace {
// Headless runs must not reach for a display server, whatever the environment offers.
bool chooseVideoDriver(bool headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    return headless;
}
}  // namespace

Engine::Engine(const EngineConfig& config)
    : headless_(chooseVideoDriver(config.headless)),
      video_(std::make_unique<SdlSession>(SDL_INIT_VIDEO | SDL_INIT_EVENTS)),
      ttf_(std::make_unique<TtfSession>()),
      content_(std::make_shared<Group>()),
      overlay_(std::make_shared<Group>()),
      pictures_(std::make_shared<PictureStore>(config.assets)),
      fonts_(std::make_shared<FontStore>(config.assets)),
      display_(std::make_unique<Display>(pictures_, fonts_)),
      clock_(config.headless ? FrameClock::Mode::Simulated : FrameClock::Mode::Real),
      transitions_(clock_),
      timers_(clock_),
      touches_(stage_),
      audio_(makeAudio(config.headless)),
      files_(config.assets, config.documents),
      system_(!config.headless),
      pacer_(static_cast<double>(SDL_GetPerformanceFrequency()), FrameClock::kFramesPerSecond) {
    if (!video_->ok()) {
        logLine("SDL video could not start: " + video_->error());
    }
    if (headless_) {
        pictures_->decodeWhenDrawn(true);  // only captured frames are drawn
    }
    stage_.root()->insert(content_);
    stage_.root()->insert(overlay_);
    // A missing map is logged by the store; texts then use its fallback font.
    (void)fonts_->loadMap(config.assets / "fonts" / "fontmap.json");
    updateMetrics(config.windowWidth, config.windowHeight);
    widgets_ = std::make_unique<Widgets>(*display_, stage_, clock_, frames_);
    alerts_ = std::make_unique<Alerts>(*display_, overlay_, stage_.metrics().actualContentWidth,
                                       stage_.metrics().actualContentHeight);
}

Engine::~Engine() {
    // Callbacks held by the services may point at one another: drop what runs app code first.
    timers_.cancelAll();
    transitions_.cancelAll();
    frames_.clear();
    audio_->clearCallbacks();
    audio_->stop(0);
    releaseKept();
    stage_.root()->removeAll();
}

void Engine::updateMetrics(int pixelWidth, int pixelHeight) {
    stage_.setMetrics(ScreenMetrics::forWindow(pixelWidth, pixelHeight));
}

void Engine::touch(TouchPhase phase, float x, float y, int id) {
    if (phase == TouchPhase::Began) {
        mouseDown_ = true;
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        mouseDown_ = false;
    }
    touches_.dispatch(phase, x, y, id, clock_.now());
}

void Engine::text(const std::string& utf8) {
    widgets_->textInput().sendText(utf8);
}

bool Engine::key(const std::string& name, const std::string& phase) {
    // A focused text field takes its editing keys (escape cancels it rather than going back).
    if (widgets_->textInput().isActive()) {
        if (phase == "down" && widgets_->textInput().sendKey(name)) {
            return true;
        }
        if (phase == "up" && (name == "backspace" || name == "return" || name == "back")) {
            return true;
        }
    }
    // An open alert takes the back key, as a system dialog would.
    if (name == "back" && alerts_->isOpen()) {
        if (phase == "up") {
            alerts_->cancelTop();
        }
        return true;
    }
    return keys_.dispatch(KeyEvent{name, phase});
}

void Engine::keepUntilFrameEnd(std::shared_ptr<void> object) {
    keptAlive_.push_back(std::move(object));
}

void Engine::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                system_.requestExit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
                    auto [w, h] = window_->pixelSize();
                    updateMetrics(w, h);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (!window_) {
                    break;
                }
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_->window(), &ww, &wh);
                auto [pw, ph] = window_->pixelSize();
                float mx = e.type == SDL_MOUSEMOTION ? static_cast<float>(e.motion.x)
                                                     : static_cast<float>(e.button.x);
                float my = e.type == SDL_MOUSEMOTION ? static_cast<float>(e.motion.y)
                                                     : static_cast<float>(e.button.y);
                // Window coordinates to drawable pixels (high-DPI), then to content units.
                float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
                float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1;
                Point p = stage_.metrics().toContent(mx * sx, my * sy);
                if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
                    touch(TouchPhase::Began, p.x, p.y);
                } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
                    if (mouseDown_) {
                        touch(TouchPhase::Ended, p.x, p.y);
                    }
                } else if (e.type == SDL_MOUSEMOTION && mouseDown_) {
                    touch(TouchPhase::Moved, p.x, p.y);
                }
                break;
            }
            case SDL_TEXTINPUT:
                text(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Held keys repeat only into a text field (a held backspace).
                if (e.key.repeat == 0 || widgets_->textInput().isActive()) {
                    key(keyNameForKeycode(e.key.keysym.sym), e.type == SDL_KEYDOWN ? "down" : "up");
                }
                break;
            default:
                break;
        }
    }
}

void Engine::frame(bool draw) {
    const Uint64 start = SDL_GetPerformanceCounter();
    // Headless time is simulated; a window steps by the real time since the last frame.
    const double step = headless_ ? FrameClock::kFrameMs : pacer_.frameStarted(start);
    clock_.advanceFrame();
    if (!headless_) {
        pollEvents();
    }
    double now = clock_.now();
    physics_.step(step);
    frames_.dispatch(now);
    transitions_.update(now);
    timers_.update(now);
    audio_->update(now);
    advanceSprites(*stage_.root(), step);
    if (!headless_ && widgets_->textInput().isActive() != textInputOn_) {
        textInputOn_ = !textInputOn_;
        textInputOn_ ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    if (draw && window_ && window_->render(stage_)) {
        ++stats_.presented;
    }
    releaseKept();
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    ++stats_.frames;
    stats_.totalMs += ms;
    stats_.longestMs = std::max(stats_.longestMs, ms);
}

void Engine::releaseKept() {
    // Out of the member first: what is let go may keep more from its destructor, and clear()
    // would be appended to while it destroys. That waits for the next frame's end.
    std::vector<std::shared_ptr<void>> gone;
    gone.swap(keptAlive_);
}

bool Engine::saveScreenshot(const std::filesystem::path& file) {
    const ScreenMetrics& m = stage_.metrics();
    SoftwareRenderer renderer(m.pixelWidth, m.pixelHeight, pictures_, true);
    if (!renderer.ok()) {
        logLine("Could not make a surface for the screenshot");
        return false;
    }
    renderer.render(stage_);
    return renderer.savePng(file);
}

int Engine::run(int frames, const std::string& screenshot) {
    int done = 0;
    const auto tickNs = 1e9 / static_cast<double>(SDL_GetPerformanceFrequency());
    while (!system_.exitRequested() && !quitSignalled() && (frames < 0 || done < frames)) {
        frame(!headless_);
        ++done;
        if (!headless_) {
            // Frames that present nothing do not wait for vsync: the pacer keeps 60.0 Hz.
            const double wait = pacer_.ticksToWait(SDL_GetPerformanceCounter());
            std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<long>(wait * tickNs)));
        }
    }
    if (!headless_ && stats_.frames > 0) {
        char line[160];
        std::snprintf(line, sizeof line, "Frames: %llu, %llu drawn; mean %.2f ms, longest %.1f ms",
                      static_cast<unsigned long long>(stats_.frames),
                      static_cast<unsigned long long>(stats_.presented),
                      stats_.totalMs / static_cast<double>(stats_.frames), stats_.longestMs);
        logLine(line);
    }
    if (!screenshot.empty() && !saveScreenshot(screenshot)) {
        return 1;
    }
    return 0;
}

}  // namespace platform
