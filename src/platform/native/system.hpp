// Services of the host system: opening web and mail links, and asking the app to end.
// Links opened are recorded, so that headless runs and tests can see what was asked for.
#pragma once

#include <string>
#include <vector>

namespace platform {

class SystemServices {
  public:
    explicit SystemServices(bool openForReal = true) : openForReal_(openForReal) {}

    // Opens an http(s) or mailto: link with the system's handler; other schemes are refused.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

  private:
    bool openForReal_;
    bool exitRequested_ = false;
    std::vector<std::string> opened_;
};

}  // namespace platform
