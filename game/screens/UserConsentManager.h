#pragma once
// The consent screen (build index 0): asks once per installation whether the player consents to
// personalised ads, starts the ad mediation with the answer, and after 10 s of real time moves on to
// the next scene of the build.
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class UserConsentManager : public engine::Component {
public:
    /// The consent panel with its yes and no buttons.
    engine::Ref<engine::SceneObject> TermsPanel;
    /// The answer in force.
    bool userConsent = false;

    /// Real seconds the consent screen stays before the next scene; real time, so a time scale of 0
    /// left over from anywhere cannot hold the start of the game.
    static constexpr double waitSeconds = 10.0;

    void onReady() override;
    void OnClickYes();
    void OnClickNo();
    engine::Routine LoadNextScene();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<UserConsentManager>& t);

private:
    void answer(bool consent);
};

} // namespace game
