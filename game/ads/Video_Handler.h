#pragma once
// The rewarded-video offer: one persistent handler owns the offer panel and asks the ad mediation for
// rewarded videos at one placement. A caller sets the reward kind, then opens the panel with its
// prompt; a video watched to its end delivers the reward of that kind, closing the panel delivers none
// (closing the extra-health offer ends the attempt).
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class SceneObject;
class UiText;
class UiButton;
class TypeRegistry;
struct AdEvent;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class Video_Handler : public engine::Component {
public:
    /// The offer panel.
    engine::Ref<engine::SceneObject> WatchVideo_Panel;
    /// The watch button inside the panel, shown only while a video is ready.
    engine::Ref<engine::SceneObject> WV_Btn;
    /// The panel's message line.
    engine::Ref<engine::UiText> Msg;
    /// The panel's close button (bound to Cancel in the scene; not used by the code).
    engine::Ref<engine::UiButton> CrossBtn;
    /// The live handler.
    static engine::Ref<Video_Handler> Instance;
    /// Reward kind of the current offer: 0 none, 1 extra health, 2 level skip. Kept after a reward
    /// until the next offer sets it.
    int Rwd_Value = 0;

    static constexpr int NoReward = 0;
    static constexpr int HealthRewardKind = 1;
    static constexpr int LevelSkipKind = 2;
    /// Every rewarded-video request uses this ad placement.
    static constexpr int RewardedPlacement = 5;
    static constexpr const char* NotAvailableText = "Sorry Video Ad Is Not Available...";
    static constexpr const char* HealthPrompt = "Watch Video Ad To Get Some Extra Health..";
    static constexpr const char* LevelSkipPrompt = "Watch Video Ad To Skip A Level";

    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;

    void Check_Rewarded(std::string value);
    void WatchVideo();
    void Reward();
    void Cancel();
    void PanelChecker(bool check);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Video_Handler>& t);
    static void registerStatics(engine::TypeRegistry& registry);

private:
    void onAdEvent(const engine::AdEvent& event);
    void hidePanel();
    /// The level-skip unlock when no level selection is live to apply it.
    static void unlockOneLevel();

    bool kept_ = false;              // false for a duplicate that destroyed its own object
    std::uint32_t subscription_ = 0; // the completed-event subscription while enabled, 0 when none
};

} // namespace game
