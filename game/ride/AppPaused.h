#pragma once
// Follows the application's own pause and focus: while the app is in the background or has lost focus
// it draws the label "Game paused"; on the first start of the app it records that the app has run.
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class AppPaused : public engine::Component {
public:
    /// True while the app is paused or unfocused.
    bool isPaused = false;

    void onReady() override;
    void onAppFocus(bool focused) override;
    void onAppPause(bool paused) override;
    void onDrawGui() override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<AppPaused>& t);
};

} // namespace game
