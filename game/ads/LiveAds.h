#pragma once
// The run's ad mediation, for the screens and the HUD that place ads.
namespace engine {
class AdMediation;
}

namespace game {

/// The ad mediation when its instance exists; null without one (ads off, no services), which every
/// caller reads as "skip this ad step".
engine::AdMediation* liveAds();

} // namespace game
