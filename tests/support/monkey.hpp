// Test helper: the real app, headless on the real pack, played by a monkey with a fixed seed:
// taps (mostly on what takes touches), drags, long presses, bursts of taps and back keys, with
// pauses that let scenes run. When the app asks to end (the quit question answered "Yes"), it is
// started again on the same data folder, as a child would reopen it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/engine/engine.hpp"
#include "startup.hpp"

namespace test_support {

class Monkey {
  public:
    Monkey(std::filesystem::path dataDir, std::uint64_t seed)
        : dataDir_(std::move(dataDir)), rng_(seed), seed_(seed) {
        start();
    }
    ~Monkey() { stop(); }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    void run(long frames) {
        for (long i = 0; i < frames; ++i) {
            frame();
        }
    }

    // Opens every game of the level map, as the parents' setting does (it is stored, so it
    // holds across restarts).
    void unlockAll() { app_->database().updateUnlockAll(1); }

    const std::set<std::string>& scenes() const { return scenes_; }
    double worstFrameMs() const { return worstFrameMs_; }
    long actions() const { return actions_; }
    int restarts() const { return restarts_; }
    std::filesystem::path database() const { return dataDir_ / "data.db"; }
    // Ends the app, so that its database is closed.
    void stop() {
        app_.reset();
        engine_.reset();
    }

  private:
    struct Event {
        enum class Kind { Began, Moved, Ended, BackDown, BackUp } kind;
        platform::Point at{};
    };
    using Frame = std::vector<Event>;

    void start() {
        platform::EngineConfig config;
        config.headless = true;
        config.windowWidth = 1920;
        config.windowHeight = 1080;
        config.assets = TAMBERLO_DEFAULT_ASSET_DIR;
        config.documents = dataDir_;
        engine_ = std::make_unique<platform::Engine>(config);
        app::StartOptions options;
        options.seed = seed_ + static_cast<std::uint64_t>(restarts_);
        app_ = std::make_unique<app::App>(*engine_, options);
    }

    void frame() {
        if (upcoming_.empty()) {
            plan();
        }
        const Frame events = std::move(upcoming_.front());
        upcoming_.pop_front();
        const auto begin = std::chrono::steady_clock::now();
        for (const Event& e : events) {
            send(e);
        }
        engine_->frame(false);
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - begin;
        worstFrameMs_ = std::max(worstFrameMs_, spent.count());
        scenes_.insert(app_->globals().g_scenename);
        if (engine_->system().exitRequested()) {
            stop();
            ++restarts_;
            upcoming_.clear();
            start();
        }
    }

    void send(const Event& e) {
        using K = Event::Kind;
        switch (e.kind) {
            case K::Began:
                engine_->touch(platform::TouchPhase::Began, e.at.x, e.at.y);
                break;
            case K::Moved:
                engine_->touch(platform::TouchPhase::Moved, e.at.x, e.at.y);
                break;
            case K::Ended:
                engine_->touch(platform::TouchPhase::Ended, e.at.x, e.at.y);
                break;
            case K::BackDown:
                engine_->key("back", "down");
                break;
            case K::BackUp:
                engine_->key("back", "up");
                break;
        }
    }

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    platform::Point anywhere() {
        const auto& m = engine_->stage().metrics();
        return {static_cast<float>(between(0, static_cast<int>(m.actualContentWidth))),
                static_cast<float>(between(0, static_cast<int>(m.actualContentHeight)))};
    }

    // The middle of a visible object that takes touches, else any point.
    platform::Point target() {
        std::vector<platform::Point> points;
        collect(*engine_->stage().root(), points);
        if (points.empty()) {
            return anywhere();
        }
        // Half the time one of the frontmost (drawn last): an open dialog, gate or bar.
        const std::size_t first = between(0, 1) == 0 && points.size() > 8 ? points.size() - 8 : 0;
        const auto i = std::uniform_int_distribution<std::size_t>(first, points.size() - 1)(rng_);
        return points[i];
    }

    void collect(const platform::DisplayObject& object, std::vector<platform::Point>& out) {
        if (!object.isVisible) {
            return;
        }
        if (object.onTouch) {
            const platform::Bounds b = object.contentBounds();
            const auto& m = engine_->stage().metrics();
            const platform::Point mid{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
            if (mid.x >= 0 && mid.y >= 0 && mid.x <= m.actualContentWidth &&
                mid.y <= m.actualContentHeight) {
                out.push_back(mid);
            }
        }
        if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
            for (const auto& child : group->children()) {
                collect(*child, out);
            }
        }
    }

    // Frames up to `frame` are planned (empty where nothing happens).
    void reach(std::size_t frame) {
        while (upcoming_.size() <= frame) {
            upcoming_.emplace_back();
        }
    }
    void at(std::size_t frame, Event e) {
        reach(frame);
        upcoming_[frame].push_back(e);
    }

    // The next action, with a pause after it.
    void plan() {
        using K = Event::Kind;
        ++actions_;
        const int roll = between(0, 99);
        std::size_t t = 0;
        if (roll < 50) {  // a tap, mostly on something that takes touches
            const platform::Point p = roll < 35 ? target() : anywhere();
            at(0, {K::Began, p});
            t = static_cast<std::size_t>(between(1, 6));
            at(t, {K::Ended, p});
        } else if (roll < 65) {  // a drag
            const platform::Point p = roll < 58 ? target() : anywhere();
            // Half the drags are swipes across the screen, which scroll the level map, mostly on
            // to later stages.
            platform::Point to = anywhere();
            if (between(0, 1) == 0) {
                to = {p.x + static_cast<float>(between(0, 2) == 0 ? 900 : -900), p.y};
            }
            const int steps = between(3, 40);
            at(0, {K::Began, p});
            for (int s = 1; s <= steps; ++s) {
                const float f = static_cast<float>(s) / static_cast<float>(steps);
                at(static_cast<std::size_t>(s),
                   {K::Moved, {p.x + (to.x - p.x) * f, p.y + (to.y - p.y) * f}});
            }
            t = static_cast<std::size_t>(steps + 1);
            at(t, {K::Ended, to});
        } else if (roll < 75) {  // a long press
            const platform::Point p = target();
            at(0, {K::Began, p});
            t = static_cast<std::size_t>(between(40, 200));
            at(t, {K::Ended, p});
        } else if (roll < 85) {  // a burst of taps around one point
            const platform::Point p = target();
            const int taps = between(3, 12);
            for (int i = 0; i < taps; ++i) {
                const platform::Point q{p.x + static_cast<float>(between(-30, 30)),
                                        p.y + static_cast<float>(between(-30, 30))};
                at(t, {K::Began, q});
                at(t, {K::Ended, q});
                t += static_cast<std::size_t>(between(0, 2));
            }
        } else if (roll < 93) {  // the back key
            at(0, {K::BackDown, {}});
            t = static_cast<std::size_t>(between(0, 3));
            at(t, {K::BackUp, {}});
        }
        // A pause: usually short, now and then long enough for a scene to play out.
        const int pause = roll >= 93 ? between(60, 600) : between(0, 20);
        reach(t + static_cast<std::size_t>(pause));
    }

    std::filesystem::path dataDir_;
    std::mt19937_64 rng_;
    std::uint64_t seed_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<app::App> app_;
    std::deque<Frame> upcoming_;
    std::set<std::string> scenes_;
    double worstFrameMs_ = 0;
    long actions_ = 0;
    int restarts_ = 0;
};

}  // namespace test_support
