// Loudness of a clip as listeners hear it: integrated loudness after ITU-R BS.1770 (K-weighted
// mean square over gated 400 ms blocks), so that every spoken clip of the pack can be brought to
// one level whatever its peak.
#pragma once

#include "assetgen/sounds/audio_file.hpp"

namespace assetgen::snd {

// Integrated loudness in LUFS; a clip shorter than one block is measured as one block. Silence
// gives -70 (the absolute gate).
double integratedLoudness(const MonoClip& clip);

// Peak level in dBFS; silence gives -120.
double peakDb(const MonoClip& clip);

// Brings the clip to `lufs` integrated loudness. Where that would push a peak above
// `ceilingDb`, a look-ahead limiter holds it there (a short burst gives way, the rest keeps its
// level); silence stays silent.
void levelTo(MonoClip& clip, double lufs, double ceilingDb);

}  // namespace assetgen::snd
