#include "platform/engine/command_line.hpp"

#include <charconv>

namespace platform {
namespace {

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string usage() {
    return "usage: tamberlo [--headless] [--frames N] [--screenshot FILE] [--scene NAME]\n"
           "                [--data-dir DIR] [--assets DIR] [--window WxH] [--seed N]\n"
           "                [--check-assets]";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--check-assets") {
            cl.checkAssets = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--frames") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseNumber(v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of frames, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) {
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(cl.scene)) {
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) {
                return std::nullopt;
            }
        } else if (a == "--assets") {
            if (!value(cl.assets)) {
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseSize(v, cl.windowWidth, cl.windowHeight)) {
                error = "--window needs a size such as 1280x720, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.windowGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) {
                return std::nullopt;
            }
            std::uint64_t seed = 0;
            if (!parseNumber(v, seed)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.seed = seed;
        } else {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace platform
