// One job per voice file: every word key in both voices, soundfiles/words1/<key>.mp3 and
// soundfiles/words2/<key>.mp3.
#pragma once

#include <memory>

#include "assetgen/job.hpp"
#include "assetgen/sounds/phoneme_table.hpp"
#include "assetgen/sounds/voice_keys.hpp"

namespace assetgen::snd {

// `table` may be null (the phoneme table could not be read): the letter jobs then fail with a
// log line, the word jobs go on. `tableFile` is the input of every job that reads the table.
void addVoiceJobs(const Context& ctx, const VoiceKeys& keys,
                  std::shared_ptr<const PhonemeTable> table, const std::filesystem::path& tableFile,
                  JobList& jobs);

std::filesystem::path voicePath(int voice, const std::string& key);

}  // namespace assetgen::snd
