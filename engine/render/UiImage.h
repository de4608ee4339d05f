#pragma once
// An interface image filling its object's UiRect: a sprite (or plain colour), tinted, optionally filled
// only in part (a progress bar) and optionally keeping the sprite's aspect inside the rect. A raycast
// target takes touches that land on it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Sprite;
template <class T> class MethodTable;

enum class FillMethod { Horizontal, Vertical };

class UiImage : public Component {
public:
    Ref<Sprite> sprite;
    Color color;
    bool raycastTarget = true;
    /// Drawn fraction 0..1 along fillMethod (from the left or the bottom).
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    void setSprite(Ref<Sprite> s) { sprite = s; }
    void setColor(Color c) { color = c; }

    // ---- engine side: the look a UiButton gives its target image ----
    Color stateTint{1, 1, 1, 1};
    Ref<Sprite> stateSprite; // replaces `sprite` while set

    void fields(FieldVisitor& v);
    static void methods(MethodTable<UiImage>& t);
};

} // namespace engine
