/*
 * Opens a regular file through its own descriptor, lets libsndfile decode it, and appends 16-bit
 * frames to a vector the caller supplies. Objects are made by open(), which checks the format
 * first, so the divisions in lengthMs() and read() never meet a zero. The decoder's position is
 * the state between calls: read() moves it forward and rewind() takes it back to the first frame.
 */
#include "platform/audio/sound_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/log.hpp"

namespace platform {

std::optional<SoundFile> SoundFile::open(const std::string& path) {
    // Opened here, so that the decoder's error is about the contents: given a name, it reports
    // every file it cannot decode as missing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string why = fd < 0                ? std::strerror(errno)
                                : S_ISDIR(st.st_mode) ? "it is a folder"
                                                      : "it is not a regular file";
        if (fd >= 0) {
            ::close(fd);
        }
        logLine("Audio: cannot open \"" + path + "\": " + why);
        return std::nullopt;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);  // closes fd, also on failure
    // With no handle to ask, a null argument makes libsndfile report why the last open failed.
    if (file == nullptr) {
        logLine("Audio: cannot decode \"" + path + "\": " + sf_strerror(nullptr));
        return std::nullopt;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        sf_close(file);
        logLine("Audio: \"" + path + "\" has no usable audio format");
        return std::nullopt;
    }
    return SoundFile(file, info);
}

double SoundFile::lengthMs() const {
    // 66150 frames at 44100 Hz give 1500 ms.
    return static_cast<double>(info_.frames) * 1000.0 / info_.samplerate;
}

int64_t SoundFile::read(std::vector<int16_t>& out, int64_t maxFrames) {
    if (maxFrames <= 0) {
        return 0;
    }
    const int ch = info_.channels;
    if (ch <= 2) {
        const size_t start = out.size();
        // Grown for the whole request, then cut back to what was decoded: 4096 stereo frames asked
        // and 1000 got leave 2000 new samples.
        out.resize(start + static_cast<size_t>(maxFrames * ch));
        const sf_count_t got = sf_readf_short(file_.get(), out.data() + start, maxFrames);
        out.resize(start + static_cast<size_t>(std::max<sf_count_t>(got, 0) * ch));
        return std::max<sf_count_t>(got, 0);
    }
    scratch_.resize(static_cast<size_t>(maxFrames * ch));
    const sf_count_t got =
        std::max<sf_count_t>(sf_readf_short(file_.get(), scratch_.data(), maxFrames), 0);
    out.reserve(out.size() + static_cast<size_t>(got));
    for (sf_count_t f = 0; f < got; ++f) {
        // Summed in 32 bits because several loud channels exceed 16; the mean fits again. Samples
        // 100, 200 and -50 give 250 / 3 = 83.
        int32_t sum = 0;
        for (int c = 0; c < ch; ++c) {
            sum += scratch_[static_cast<size_t>(f * ch + c)];
        }
        out.push_back(static_cast<int16_t>(sum / ch));
    }
    return got;
}

bool SoundFile::rewind() {
    return sf_seek(file_.get(), 0, SEEK_SET) == 0;
}

}  // namespace platform
