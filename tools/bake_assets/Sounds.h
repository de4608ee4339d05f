#pragma once
// Every sound the game loads or its scenes reference, synthesised and written under its resource path.
#include "tools/bake_assets/Output.h"

namespace bake {

/// Loudness every clip is normalised to: −16 dBFS short-term RMS. Continuous background sounds sit
/// a few dB under it; the spread stays well inside 6 dB.
inline constexpr float kTargetLoudness = 0.158f;
/// Highest sample magnitude after normalising, so nothing clips on conversion to 16 bits.
inline constexpr float kCeiling = 0.97f;

void bakeSounds(Output& out);

} // namespace bake
