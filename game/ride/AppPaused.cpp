#include "game/ride/AppPaused.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Gui.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeys.h"

namespace game {

void AppPaused::fields(engine::FieldVisitor& v) { FIELD(v, isPaused); }

void AppPaused::methods(engine::MethodTable<AppPaused>& /*t*/) {}

void AppPaused::onReady() {
    // "FirstTime" = 1 marks that the app has run at least once.
    if (engine::StoredSettings::getInt(keys::FirstTime) != 1) engine::StoredSettings::setInt(keys::FirstTime, 1);
}

void AppPaused::onAppFocus(bool focused) { isPaused = !focused; }

void AppPaused::onAppPause(bool paused) {
    isPaused = paused;
    engine::Log::debug(paused ? "application paused" : "application resumed");
}

void AppPaused::onDrawGui() {
    // Interface pixels from the top left: a small label near the corner.
    if (isPaused) engine::Gui::label(engine::Rect{100, 100, 50, 30}, "Game paused");
}

} // namespace game
