/*
 * Lists the fields of interface text for a visitor and registers setText as its method.
 */
#include "engine/render/UiText.h"

#include "engine/core/Registry.h"

namespace engine {

void UiText::fields(FieldVisitor& v) {
    FIELD(v, text);
    FIELD(v, fontSize);
    FIELD(v, color);
    FIELD(v, alignment);
    FIELD(v, raycastTarget);
}

void UiText::methods(MethodTable<UiText>& t) { METHOD(t, setText); }

} // namespace engine
