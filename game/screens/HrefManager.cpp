/*
 * Ties a rich-text label's clicks to a table of addresses for as long as the component is enabled;
 * subscription_ carries the state between enabling and disabling.
 */
#include "game/screens/HrefManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Os.h"
#include "game/screens/RichTextLabel.h"

namespace game {

void HyperLinkDetails::fields(engine::FieldVisitor& v) {
    FIELD(v, hyperlinkName);
    FIELD(v, hyperlinkURL);
}

void HrefManager::fields(engine::FieldVisitor& v) { FIELD(v, hyperLinkDetails); }

void HrefManager::methods(engine::MethodTable<HrefManager>& t) { METHOD(t, OnHrefClick); }

// Subscribed on every enable (not only before the first frame), so a label shown again still opens
// its links.
void HrefManager::onEnabled() {
    auto* label = sceneObject().getComponent<RichTextLabel>();
    if (!label) {
        engine::Log::info(engine::str(describe(), ": no rich-text label on the object"));
        return;
    }
    // The zero test prevents a second subscription, which would open each clicked link twice.
    if (subscription_ == 0)
        subscription_ = label->linkClicked.subscribe(this, [this](std::string name) { OnHrefClick(name); });
}

void HrefManager::onDisabled() {
    if (subscription_ == 0) return;
    // The label may already be gone; the id is cleared either way, so the next enable subscribes
    // afresh.
    if (auto* label = sceneObject().getComponent<RichTextLabel>()) label->linkClicked.unsubscribe(subscription_);
    subscription_ = 0;
}

void HrefManager::OnHrefClick(std::string hrefName) {
    engine::Log::debug("Click on the " + hrefName);
    // With duplicate names the earlier entry wins; an unknown name opens nothing.
    for (const HyperLinkDetails& link : hyperLinkDetails) {
        if (link.hyperlinkName != hrefName) continue;
        engine::Os::openUrl(link.hyperlinkURL);
        return;
    }
}

} // namespace game
