// RAII guards for SDL subsystems and SDL_ttf. Both libraries count their initialisations, so each
// owner (font store, renderer, window, audio, app) holds its own guard: the first one sets the
// library up, the last one to go shuts it down, and nothing is left running at exit.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class SdlSession {
  public:
    // `subsystems` are SDL_INIT_* flags (e.g. SDL_INIT_VIDEO).
    explicit SdlSession(std::uint32_t subsystems);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return ok_; }
    // SDL's message when initialisation failed.
    const std::string& error() const { return error_; }

  private:
    std::uint32_t subsystems_;
    bool ok_ = false;
    std::string error_;
};

class TtfSession {
  public:
    TtfSession();
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    bool ok_ = false;
    std::string error_;
};

}  // namespace platform
