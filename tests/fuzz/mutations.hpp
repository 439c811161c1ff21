// Test helper: mutations of a file's bytes with a fixed seed, as a corrupted or hostile install
// would leave it: flipped and inserted bytes, cut and repeated ranges, truncation, huge and odd
// numbers, deep nesting and very long texts.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace fuzz {

class Mutator {
  public:
    explicit Mutator(std::uint64_t seed) : rng_(seed) {}

    std::string mutate(const std::string& original) {
        std::string s = original;
        const int edits = between(1, 4);
        for (int i = 0; i < edits; ++i) {
            edit(s);
        }
        return s;
    }

  private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    std::size_t anywhere(const std::string& s) {
        return s.empty() ? 0 : std::uniform_int_distribution<std::size_t>(0, s.size() - 1)(rng_);
    }

    void edit(std::string& s) {
        static const char* const kNumbers[] = {
            "1e20",      "-1e308", "1e999", "99999999999999999999", "-2147483649", "NaN",
            "0.0000001", "-0",     "1e-400"};
        static const char* const kTokens[] = {"{",        "}",    "[",  "]",    ",",
                                              ":",        "\"",   "\\", "null", "true",
                                              "\xff\xfe", "\xc3", "\n", "\t",   "\0"};
        const std::size_t at = anywhere(s);
        switch (between(0, 9)) {
            case 0:  // flip a byte
                if (!s.empty()) {
                    s[at] = static_cast<char>(s[at] ^ (1 << between(0, 7)));
                }
                break;
            case 1:  // a random byte
                s.insert(at, 1, static_cast<char>(between(0, 255)));
                break;
            case 2:  // cut a range
                s.erase(at, static_cast<std::size_t>(between(1, 64)));
                break;
            case 3:  // repeat a range
                s.insert(at, s.substr(at, static_cast<std::size_t>(between(1, 256))));
                break;
            case 4:  // truncate
                s.resize(at);
                break;
            case 5: {  // a number becomes a hostile one
                const std::size_t digit = s.find_first_of("0123456789", at);
                if (digit != std::string::npos) {
                    const std::size_t end = s.find_first_not_of("0123456789.-e", digit);
                    s.replace(digit, end == std::string::npos ? std::string::npos : end - digit,
                              kNumbers[between(0, 8)]);
                }
                break;
            }
            case 6:  // a structural token
                s.insert(at, kTokens[between(0, 14)]);
                break;
            case 7:  // deep nesting
                s.insert(at, std::string(static_cast<std::size_t>(between(200, 20000)),
                                         between(0, 1) ? '[' : '{'));
                break;
            case 8: {  // a very long text inside a string
                const std::size_t quote = s.find('"', at);
                if (quote != std::string::npos) {
                    s.insert(quote + 1, std::string(static_cast<std::size_t>(between(1000, 300000)),
                                                    static_cast<char>(between('a', 'z'))));
                }
                break;
            }
            default:  // swap two bytes
                if (s.size() > 1) {
                    std::swap(s[at], s[anywhere(s)]);
                }
                break;
        }
    }

    std::mt19937_64 rng_;
};

}  // namespace fuzz
