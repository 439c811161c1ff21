// The steps every generated sound goes through: a private scratch folder per job, speech from
// flite (text or phones), tidying (trimmed silence, one sample rate, normalised volume) and mp3
// encoding with lame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::snd {

// A scratch folder that belongs to one job; removed with everything in it when the job ends.
class Workspace {
  public:
    Workspace(const std::filesystem::path& scratch, const std::string& name);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    bool ok() const { return ok_; }
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }
    // Where the tools' output goes, for the log line of a failure.
    std::filesystem::path log() const { return dir_ / "tool.log"; }
    const std::string& what() const { return what_; }

  private:
    std::filesystem::path dir_;
    std::string what_;
    bool ok_ = false;
};

struct Voice {
    int number;         // the pack's voice folder, words1 or words2
    std::string flite;  // the flite voice speaking it
};

// The two voices of the pack, distinct speakers: voice 1 female, voice 2 male.
const std::vector<Voice>& voices();

inline constexpr int kVoiceRate = 22050;

bool speakText(const Workspace& ws, const std::string& voice, const std::string& text,
               const std::filesystem::path& wav);
// `phones` in flite's phone set ("pau s pau"); `stretch` lengthens every phone.
bool speakPhones(const Workspace& ws, const std::string& voice, const std::string& phones,
                 double stretch, const std::filesystem::path& wav);

// Every spoken clip's integrated loudness, and the ceiling its peaks are held under (headroom for
// the mp3 encoder's overshoot).
inline constexpr double kSpeechLufs = -18.0;
inline constexpr double kSpeechCeilingDb = -3.0;

// As speakPhones, keeping only the first `keep` phones that are not pauses: the clip ends where
// the engine's own segment timing ends the keep-th one, with a 3 ms fade against a click.
bool speakPhonesCut(const Workspace& ws, const std::string& voice, const std::string& phones,
                    double stretch, int keep, const std::filesystem::path& wav);

// Runs the sox effects over `in` into `out`.
bool applyEffects(const Workspace& ws, const std::filesystem::path& in,
                  const std::filesystem::path& out, const std::vector<std::string>& effects);

// Trims the silence at both ends, converts to mono at `kVoiceRate` and brings the clip to
// `kSpeechLufs`.
// Fails (with a log line) when less than `minSeconds` of sound is left: the speech came out
// silent or nearly so.
bool tidy(const Workspace& ws, const std::filesystem::path& in, const std::filesystem::path& out,
          double minSeconds = 0.05);

// Mono mp3 at `kbps`.
bool encodeMp3(const Workspace& ws, const std::filesystem::path& wav,
               const std::filesystem::path& mp3, int kbps = 64);

// `first`, `gapSeconds` of silence, then `second` (both at the same rate) into `out`, at
// `kSpeechLufs`.
bool joinWithGap(const Workspace& ws, const std::filesystem::path& first, double gapSeconds,
                 const std::filesystem::path& second, const std::filesystem::path& out);

}  // namespace assetgen::snd
