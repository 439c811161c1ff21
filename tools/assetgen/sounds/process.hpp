// Runs the command-line tools the sound part is made with (speech engines, sox, lame). A program
// is started directly with its argument list, never through a shell, so words and file names
// from the sources are passed as they are and cannot change what runs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::snd {

// Runs argv[0] (looked up on PATH) and waits for it. Its standard output and error go to
// `logFile`; true when it exited with status 0. On failure a line naming the program and the
// end of its output is logged, prefixed by `what`.
bool runProgram(const std::vector<std::string>& argv, const std::filesystem::path& logFile,
                const std::string& what);

// The blank-separated words of a text.
std::vector<std::string> splitWords(const std::string& text);

// True when the tokens are sox effects only: none names a file, starts a new output or is an
// option.
bool isPlainEffectChain(const std::vector<std::string>& tokens);

}  // namespace assetgen::snd
