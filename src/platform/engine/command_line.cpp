/*
 * Turns the program's arguments into a CommandLine in one left-to-right pass. A flag sets its bool
 * at once, while an option with a value also consumes the next argument, stored as text or checked
 * by parseNumber or parseSize. The first bad argument ends the pass with nullopt and a message in
 * error, which a successful parse leaves untouched.
 */
#include "platform/engine/command_line.hpp"

#include <charconv>
#include <map>

namespace platform {
namespace {

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it cannot use, so ptr must also have reached the
    // end: "12" passes, "12x" fails. Empty text, a leading space and a value too large for T fail
    // through ec.
    return ec == std::errc{} && ptr == end;
}

bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    // "1280x720" splits at index 4 into "1280" and "720"; in "1280x720x2" the second x stays in
    // the height and fails there.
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
    // Options followed by a text stored as it is.
    const std::map<std::string, std::string*> texts = {{"--screenshot", &cl.screenshot},
                                                       {"--scene", &cl.scene},
                                                       {"--data-dir", &cl.dataDir},
                                                       {"--assets", &cl.assets}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            cl.headless = true;
            continue;
        }
        if (a == "--check-assets") {
            cl.checkAssets = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            cl.help = true;
            continue;
        }
        bool takesValue = texts.contains(a) || a == "--frames" || a == "--window" || a == "--seed";
        if (!takesValue) {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Steps i onto the value, so the loop does not read it as an option.
        const std::string& v = args[++i];
        if (auto text = texts.find(a); text != texts.end()) {
            *text->second = v;
        } else if (a == "--frames") {
            // Negative counts are refused, so -1 (no limit) comes only from leaving the option
            // out; 0 is accepted.
            if (!parseNumber(v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of frames, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!parseSize(v, cl.windowWidth, cl.windowHeight)) {
                error = "--window needs a size such as 1280x720, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.windowGiven = true;
        } else {
            std::uint64_t seed = 0;
            if (!parseNumber(v, seed)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.seed = seed;
        }
    }
    return cl;
}

}  // namespace platform
