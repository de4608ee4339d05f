/*
 * Lists an interface image's fields and its two setters; stateTint and stateSprite are not among
 * the fields, so a visitor does not see the look a UiButton writes.
 */
#include "engine/render/UiImage.h"

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

namespace engine {

void UiImage::fields(FieldVisitor& v) {
    FIELD(v, sprite);
    FIELD(v, color);
    FIELD(v, raycastTarget);
    FIELD(v, fillAmount);
    FIELD(v, fillMethod);
    FIELD(v, preserveAspect);
}

void UiImage::methods(MethodTable<UiImage>& t) {
    METHOD(t, setSprite);
    METHOD(t, setColor);
}

} // namespace engine
