#pragma once
// A diagnostic component: writes one log line naming every collider its object collides with.
#include "engine/core/Component.h"

namespace game {

class VazorGenericScript : public engine::Component {
public:
    void onContactBegin(const engine::Contact& contact) override;
};

} // namespace game
