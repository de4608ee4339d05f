#pragma once
// The persistent ad façade. Its commands are kept for the scenes and controls that bind them; in this
// game they request nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T> class MethodTable;
}

namespace game {

class AdsController : public engine::Component {
public:
    static engine::Ref<AdsController> Instance;

    void onCreate() override;

    void ShowSelection() {}
    void ShowGpEnd() {}
    void ShowRewarded() {}
    void LoadRewarded() {}
    void ShowRectangle() {}
    void DestroyRectangle() {}

    static void methods(engine::MethodTable<AdsController>& t);
};

} // namespace game
