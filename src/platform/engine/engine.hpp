// The engine: owns every platform service and runs the frame loop. One thread; each frame runs
// window events, touch and key dispatch, the physics step, per-frame listeners, transitions,
// timers, audio and sprite animation, then draws. Headless engines run on the simulated clock,
// hear nothing and draw only the frames they capture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/display/display.hpp"
#include "platform/display/stage.hpp"
#include "platform/files/files.hpp"
#include "platform/input/key_dispatcher.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/native/alerts.hpp"
#include "platform/native/system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/time/frame_clock.hpp"
#include "platform/time/frame_listeners.hpp"
#include "platform/time/frame_pacer.hpp"
#include "platform/time/timers.hpp"
#include "platform/time/transitions.hpp"
#include "platform/widgets/widgets.hpp"

namespace platform {

class SdlSession;
class TtfSession;
class WindowRenderer;

struct EngineConfig {
    bool headless = true;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::filesystem::path assets;     // the asset pack
    std::filesystem::path documents;  // the documents directory
};

// What the loop measured, for the log line at exit and for benchmarks.
struct FrameStats {
    std::uint64_t frames = 0;
    std::uint64_t presented = 0;  // frames in which something changed and was drawn
    double totalMs = 0;           // work inside frames (not the pacing sleep)
    double longestMs = 0;
};

class Engine {
  public:
    // Null, with `error` set, when the window cannot be opened.
    static std::unique_ptr<Engine> create(const EngineConfig& config, std::string& error);
    // Headless engines can be made directly; windowed ones through create().
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool headless() const { return headless_; }

    Stage& stage() { return stage_; }
    // The group the app draws into; alerts are drawn above it.
    const std::shared_ptr<Group>& content() const { return content_; }
    Display& display() { return *display_; }
    // For renderers made outside the engine (benchmarks, screenshots of tests).
    const std::shared_ptr<PictureStore>& pictureStore() const { return pictures_; }
    FrameClock& clock() { return clock_; }
    FrameListeners& frames() { return frames_; }
    Transitions& transitions() { return transitions_; }
    Timers& timers() { return timers_; }
    TouchDispatcher& touches() { return touches_; }
    KeyDispatcher& keys() { return keys_; }
    Audio& audio() { return *audio_; }
    PhysicsWorld& physics() { return physics_; }
    Files& files() { return files_; }
    Alerts& alerts() { return *alerts_; }
    SystemServices& system() { return system_; }
    Widgets& widgets() { return *widgets_; }

    // Runs frames until the app asks to exit, or until `frames` frames ran (-1: no limit).
    // The last frame is drawn and written to `screenshot` when one is given. Returns the exit code.
    int run(int frames, const std::string& screenshot);
    // One whole frame; `draw` renders it (always in a window; headless only when asked). In a
    // window only what changed is drawn, and nothing is presented when nothing changed.
    void frame(bool draw);
    const FrameStats& frameStats() const { return stats_; }
    // Draws the current tree with the software renderer and writes it as a PNG.
    bool saveScreenshot(const std::filesystem::path& file);

    // Touch and key input as the window would deliver it, in content coordinates. A focused
    // text field is offered keys and typed text before the app.
    void touch(TouchPhase phase, float x, float y, int id = 0);
    bool key(const std::string& name, const std::string& phase);
    void text(const std::string& utf8);

    // Keeps an object alive until the current frame's dispatch has ended: what a handler stands on
    // when it replaces the scene that owns it.
    void keepUntilFrameEnd(std::shared_ptr<void> object);

  private:
    void pollEvents();
    void updateMetrics(int pixelWidth, int pixelHeight);
    void releaseKept();

    bool headless_;
    std::unique_ptr<SdlSession> video_;
    std::unique_ptr<TtfSession> ttf_;
    std::unique_ptr<WindowRenderer> window_;
    Stage stage_;
    std::shared_ptr<Group> content_;
    std::shared_ptr<Group> overlay_;
    std::shared_ptr<PictureStore> pictures_;
    std::shared_ptr<FontStore> fonts_;
    std::unique_ptr<Display> display_;
    FrameClock clock_;
    FrameListeners frames_;
    Transitions transitions_;
    Timers timers_;
    TouchDispatcher touches_;
    KeyDispatcher keys_;
    std::unique_ptr<Audio> audio_;
    PhysicsWorld physics_;
    Files files_;
    std::unique_ptr<Alerts> alerts_;
    SystemServices system_;
    std::unique_ptr<Widgets> widgets_;
    bool textInputOn_ = false;
    std::vector<std::shared_ptr<void>> keptAlive_;
    bool mouseDown_ = false;
    FramePacer pacer_;
    FrameStats stats_;
};

}  // namespace platform
