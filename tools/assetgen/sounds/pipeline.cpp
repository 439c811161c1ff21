/*
 * Makes voice clips by running flite, sox and lame on files, with a scratch folder per job that
 * Workspace creates and removes. The speak functions write a raw wav, tidy trims, checks and
 * levels one, joinWithGap puts two together and encodeMp3 writes the mp3. Steps hand their results
 * on as files and report failure by returning false, so a caller has to stop at the first false.
 * The program output goes to the workspace's log, except where speakPhonesCut needs it as data.
 */
#include "assetgen/sounds/pipeline.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

#include "assetgen/log.hpp"
#include "assetgen/sounds/audio_file.hpp"
#include "assetgen/sounds/loudness.hpp"
#include "assetgen/sounds/process.hpp"

namespace fs = std::filesystem;

namespace assetgen::snd {

namespace {

// A file name for the job's folder: the output path with every character but letters, digits,
// "-" and "." written as "_" and its hex code, so that two outputs never share a folder.
std::string folderName(const std::string& name) {
    // "a/b c.mp3" becomes "a_2Fb_20c.mp3". The underscore itself is written as "_5F", otherwise a
    // name that already holds "_2F" could meet one holding a slash.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (plain) {
            out += c;
        } else {
            // A plain char may be negative for bytes above 127, and the shift would then index
            // outside kHex.
            const auto u = static_cast<unsigned char>(c);
            out += '_';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

// Whatever an earlier run left in the folder is deleted first, so no stale file can pass for a new
// result. The second call resets `ec`, so ok_ tells whether the folder could be made.
Workspace::Workspace(const fs::path& scratch, const std::string& name)
    : dir_(scratch / "sounds" / folderName(name)), what_(name) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_, ec);
    ok_ = !ec;
    if (!ok_) {
        logLine(what_ + ": cannot make scratch folder " + dir_.string() + ": " + ec.message());
    }
}

// Everything in the folder goes with the workspace, so results must be written or moved elsewhere
// before it ends. The error code form keeps the destructor from throwing on a failed delete.
Workspace::~Workspace() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

const std::vector<Voice>& voices() {
    static const std::vector<Voice> kVoices = {{1, "slt"}, {2, "rms"}};
    return kVoices;
}

bool speakText(const Workspace& ws, const std::string& voice, const std::string& text,
               const fs::path& wav) {
    return runProgram({"flite", "-voice", voice, "-t", text, "-o", wav.string()}, ws.log(),
                      ws.what());
}

namespace {

// 2.4 gives "duration_stretch=2.400". The prefix takes 17 of the 32 characters, which leaves ample
// room for the stretches up to 10 that the phoneme table allows.
std::string stretchSetting(double stretch) {
    char text[32];
    std::snprintf(text, sizeof text, "duration_stretch=%.3f", stretch);
    return text;
}

// The end time of the keep-th phone that is not a pause, from flite's "-psdur" listing
// ("pau:0.206 k:0.307 aa:0.586 pau:1.003"); nullopt when there are fewer.
std::optional<double> endOfPhone(const fs::path& listing, int keep) {
    // For the listing above, keep 1 gives 0.307 and keep 2 gives 0.586, while keep 3 finds no
    // phone. Pauses are passed over because the engine adds them around the phones and the caller
    // does not count them.
    std::ifstream in(listing);
    int seen = 0;
    for (std::string token; in >> token;) {
        const auto colon = token.rfind(':');
        if (colon == std::string::npos || token.substr(0, colon) == "pau") {
            continue;
        }
        if (++seen == keep) {
            try {
                return std::stod(token.substr(colon + 1));
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool speakPhones(const Workspace& ws, const std::string& voice, const std::string& phones,
                 double stretch, const fs::path& wav) {
    return runProgram({"flite", "-voice", voice, "--setf", stretchSetting(stretch), "-p", phones,
                       "-o", wav.string()},
                      ws.log(), ws.what());
}

// Speaks all the phones, then shortens the wav in place to the end of the keep-th one. `keep` must
// be 1 or more, since the count in endOfPhone starts at 1.
bool speakPhonesCut(const Workspace& ws, const std::string& voice, const std::string& phones,
                    double stretch, int keep, const fs::path& wav) {
    const fs::path listing = ws.file("segments.txt");
    // The output goes to the listing instead of the log, because the timings that endOfPhone reads
    // are printed there.
    if (!runProgram({"flite", "-voice", voice, "--setf", stretchSetting(stretch), "-psdur", "-p",
                     phones, "-o", wav.string()},
                    listing, ws.what())) {
        return false;
    }
    const std::optional<double> end = endOfPhone(listing, keep);
    auto clip = readMono(wav);
    if (!end || !clip) {
        logLine(ws.what() + ": no segment timing to cut the sound at");
        return false;
    }
    // An end of 0.307 s at 16000 Hz keeps about 4912 samples. The minimum matters because resize
    // would otherwise lengthen a shorter clip with silence.
    clip->samples.resize(
        std::min(clip->samples.size(), static_cast<std::size_t>(*end * clip->rate)));
    // The cut may fall in the middle of a wave, which would click. The last 3 ms therefore fall in
    // a straight line to zero, counted backwards from the final sample, whose factor is 0.
    const auto fade = std::min(clip->samples.size(), static_cast<std::size_t>(0.003 * clip->rate));
    for (std::size_t i = 0; i < fade; ++i) {
        clip->samples[clip->samples.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return writeWav(wav, clip->samples, clip->rate);
}

// `in` and `out` must be different files, since sox writes the one while it still reads the other.
// The effects run in the order given.
bool applyEffects(const Workspace& ws, const fs::path& in, const fs::path& out,
                  const std::vector<std::string>& effects) {
    std::vector<std::string> argv = {"sox", in.string(), out.string()};
    argv.insert(argv.end(), effects.begin(), effects.end());
    return runProgram(argv, ws.log(), ws.what());
}

bool tidy(const Workspace& ws, const fs::path& in, const fs::path& out, double minSeconds) {
    // The threshold is absolute (before normalising), so a near-silent take is trimmed away
    // rather than amplified into noise.
    const std::vector<std::string> trimEnd = {"silence", "1", "0.005", "0.3%", "reverse"};
    std::vector<std::string> argv = {
        "sox", in.string(), "-r", std::to_string(kVoiceRate), "-c", "1", "-b", "16", out.string()};
    // Trimmed at the start, turned round, trimmed again and turned back.
    argv.insert(argv.end(), trimEnd.begin(), trimEnd.end());
    // The effect only trims the front of a sound, so the end has to be turned to the front for
    // this second pass.
    argv.insert(argv.end(), trimEnd.begin(), trimEnd.end());
    // The padding comes after both trims, which would remove it again. norm puts the peak near
    // 0.89 of full scale, so a peak under 0.5 below means that nothing useful was left. With
    // minSeconds 0.1 the clip must last 0.16 s.
    argv.insert(argv.end(), {"norm", "-1", "pad", "0.02", "0.04"});
    if (!runProgram(argv, ws.log(), ws.what())) {
        return false;
    }
    auto clip = readMono(out);
    if (!clip) {
        logLine(ws.what() + ": cannot read back the tidied sound");
        return false;
    }
    // The padding alone is 60 ms.
    if (clip->seconds() < minSeconds + 0.06 || clip->peak() < 0.5f) {
        logLine(ws.what() + ": the sound came out (nearly) silent");
        return false;
    }
    // Levelling waits until the peak test is done, because it may move the peak away from where
    // norm put it.
    levelTo(*clip, kSpeechLufs, kSpeechCeilingDb);
    return writeWav(out, clip->samples, clip->rate);
}

// Written as mono at the given bit rate.
bool encodeMp3(const Workspace& ws, const fs::path& wav, const fs::path& mp3, int kbps) {
    return runProgram(
        {"lame", "--quiet", "-m", "m", "-b", std::to_string(kbps), wav.string(), mp3.string()},
        ws.log(), ws.what());
}

// Samples are appended without resampling, so both parts must have one rate, as clips from tidy
// do.
bool joinWithGap(const Workspace& ws, const fs::path& first, double gapSeconds,
                 const fs::path& second, const fs::path& out) {
    auto a = readMono(first);
    auto b = readMono(second);
    if (!a || !b || a->rate != b->rate) {
        logLine(ws.what() + ": cannot join the two parts");
        return false;
    }
    // Only the samples are moved out; the rate of `a` is still needed below. A gap of 0.5 s at
    // 16000 Hz adds 8000 zeros.
    std::vector<float> joined = std::move(a->samples);
    joined.resize(joined.size() + static_cast<std::size_t>(gapSeconds * a->rate), 0.0f);
    joined.insert(joined.end(), b->samples.begin(), b->samples.end());
    // The gap lowers the measured loudness of the whole: it is levelled once more as one clip.
    MonoClip whole{std::move(joined), a->rate};
    levelTo(whole, kSpeechLufs, kSpeechCeilingDb);
    return writeWav(out, whole.samples, whole.rate);
}

}  // namespace assetgen::snd
