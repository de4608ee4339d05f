#pragma once
// The main menu ("Main Menu"): shows its banner, reports that it opened, offers the login reward, and
// leads to the level selection (Play) or out of the game through the exit confirmation.
#include "engine/core/Component.h"

#include <string>

namespace engine {
class AudioClipAsset;
class AudioSource;
class SceneObject;
class TypeRegistry;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class MainMenuScript : public engine::Component {
public:
    /// The click of the play button, played on audioSource.
    engine::Ref<engine::AudioClipAsset> clip;
    engine::Ref<engine::AudioSource> audioSource;
    /// The exit confirmation panel.
    engine::Ref<engine::SceneObject> ExitPanel;
    /// The live main menu, set at creation.
    static engine::Ref<MainMenuScript> Instance;
    /// True while the privacy panel is open; the exit request is ignored meanwhile. Process-wide.
    static bool isPrivacyPanel;

    /// Ad placements of the menu: its own banner and interstitial, and the exit confirmation's.
    static constexpr int menuPlacement = 0;
    static constexpr int exitPlacement = 6;

    void onCreate() override;
    void onReady() override;

    void PlayButton_OnClickListener();
    void exit();
    void ExitPanelClosed();
    void Exit_YesButton_OnClickListener();
    void OpenUrl(std::string url);
    void PrivacyPanelActivatorAndDeactivator(bool check);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<MainMenuScript>& t);
    static void registerStatics(engine::TypeRegistry& registry);
};

} // namespace game
