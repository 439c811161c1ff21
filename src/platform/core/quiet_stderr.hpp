// While one of these lives, what the process writes to standard error goes nowhere. For library
// calls that print their own noise (a sound library probing for a device that is not there)
// where the app reports the outcome itself in one clear line.
#pragma once

namespace platform {

class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;  // the real standard error, restored at the end
};

}  // namespace platform
