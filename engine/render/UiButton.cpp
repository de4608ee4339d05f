/*
 * Counts the touches holding a button, runs its callbacks and writes the resulting look into a
 * UiImage. press and release change the count before they run a callback, so a callback that asks
 * isPressed sees the new state. applyLook has to run again after a state change for it to show,
 * and it leaves the image's own sprite and colour alone.
 */
#include "engine/render/UiButton.h"

#include "engine/core/Guard.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiImage.h"

namespace engine {

UiImage* UiButton::image() const {
    if (UiImage* i = targetImage.get()) return i;
    return sceneObject().getComponent<UiImage>();
}

void UiButton::press() {
    ++presses_;
    guarded(this, "onDown", [&] { onDown.invoke(); });
}

void UiButton::release(bool over) {
    // The floor matters when onDisabled zeroed the count during a touch: the late release must not
    // make it -1.
    if (presses_ > 0) --presses_;
    guarded(this, "onUp", [&] { onUp.invoke(); });
    // Tested after onUp has run, so an onUp callback that clears interactable also stops the
    // click.
    if (over && interactable && isLive()) guarded(this, "onClick", [&] { onClick.invoke(); });
}

void UiButton::cancelPress() {
    if (presses_ > 0) --presses_;
}

void UiButton::applyLook() {
    UiImage* img = image();
    if (!img) return;
    if (transition == ButtonTransition::ColorTint) {
        // Each branch resets what the other one writes, so changing transition leaves no stale
        // sprite or tint.
        img->stateSprite.reset();
        img->stateTint = !interactable ? disabledColor : isPressed() ? pressedColor : normalColor;
    } else {
        img->stateTint = Color{};
        img->stateSprite = !interactable && disabledSprite ? disabledSprite
                           : isPressed() && pressedSprite ? pressedSprite
                                                          : Ref<Sprite>();
    }
}

void UiButton::onDisabled() { presses_ = 0; }

void UiButton::fields(FieldVisitor& v) {
    FIELD(v, interactable);
    FIELD(v, targetImage);
    FIELD(v, transition);
    FIELD(v, normalColor);
    FIELD(v, pressedColor);
    FIELD(v, disabledColor);
    FIELD(v, pressedSprite);
    FIELD(v, disabledSprite);
    FIELD(v, onDown);
    FIELD(v, onUp);
    FIELD(v, onClick);
}

void UiButton::methods(MethodTable<UiButton>& t) {
    METHOD(t, setInteractable);
    METHOD(t, isPressed);
}

} // namespace engine
