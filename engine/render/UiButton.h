#pragma once
// A button on an interface element. The UI event system presses it when a touch or the pointer goes
// down over it as the topmost raycast target, and releases it when that touch ends: onDown and onUp
// then, and onClick only when the release is over the same element again. A button that is not
// interactable takes the touch (nothing under it gets it) but does nothing.
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Sprite;
class UiImage;
template <class T> class MethodTable;

enum class ButtonTransition { ColorTint, SpriteSwap };

class UiButton : public Component {
public:
    bool interactable = true;
    /// The image that shows the button's state; empty: the UiImage on the same object.
    Ref<UiImage> targetImage;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Sprite> pressedSprite;
    Ref<Sprite> disabledSprite;
    CallbackList onDown;
    CallbackList onUp;
    CallbackList onClick;

    void setInteractable(bool on) { interactable = on; }
    bool isPressed() const { return presses_ > 0; }

    // ---- engine side (the UI event system) ----
    void press();
    /// `over`: the release happened over this button's element.
    void release(bool over);
    /// Forgets presses without events (the touch was cancelled or the button went away).
    void cancelPress();
    /// Shows the current state on the target image.
    void applyLook();
    UiImage* image() const;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<UiButton>& t);
    void onDisabled() override;

private:
    int presses_ = 0; // touches currently holding the button down
};

} // namespace engine
