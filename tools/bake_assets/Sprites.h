#pragma once
// Every sprite the game loads or its scenes reference, drawn and written under its resource path.
#include "tools/bake_assets/Drawing.h"
#include "tools/bake_assets/Output.h"

namespace bake {

/// Highest level number that gets a banner ("l0" … "l15"): career levels plus the extra modes.
inline constexpr int kBannerLevels = 15;
/// Level cards and previews: the ten career levels plus the two bonus levels the gun table covers.
inline constexpr int kCardLevels = 12;
/// Guns on the gun selection screen.
inline constexpr int kGuns = 10;

void bakeSprites(const Fonts& fonts, Output& out);

} // namespace bake
