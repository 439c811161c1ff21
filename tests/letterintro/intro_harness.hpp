// A headless run of the app for the letter-introduction tests: the real start-up over the built
// asset pack, the introduction scene with a voice of fixed word lengths (or the real sounds), and
// stand-in scenes for the level map and games 1 and 3 (game 2 is deliberately missing).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/letterintro.hpp"
#include "startup.hpp"

namespace app::test {

struct Said {
    std::string word;
    double ms;  // since the introduction was opened
};

class IntroHarness {
  public:
    // With `realVoice` the scene's own sounds object speaks.
    explicit IntroHarness(bool realVoice = false);
    ~IntroHarness();
    IntroHarness(const IntroHarness&) = delete;
    IntroHarness& operator=(const IntroHarness&) = delete;

    // Sets the current selection and changes to the introduction.
    LetterIntroScene& open(std::vector<std::string> letters, int game = 1, bool introOnly = false);
    // Frames until `ms` have passed since open.
    void until(double ms);
    double elapsed() const;
    void tap(float x, float y);

    // Null once the introduction is gone.
    LetterIntroScene* intro() const;
    const std::string& scene() const { return app->director().scene(); }
    Globals& globals() { return app->globals(); }
    // The word's position in what was said, or -1.
    int indexOf(const std::string& word, int from = 0) const;

    std::map<std::string, int> lengths;  // ms per word key
    int defaultLength = 100;             // for keys not in `lengths`
    std::vector<Said> said;

  private:
    test_support::TempDir tempDir_{"letterintro"};  // first: removed once everything else has gone

  public:
    test_support::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<App> app;

  private:
    bool realVoice_;
    double openedAt_ = 0;
};

}  // namespace app::test
