#pragma once
// Interface text inside its object's UiRect: size in reference pixels, colour, alignment.
#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"

#include <string>

namespace engine {

template <class T> class MethodTable;

class UiText : public Component {
public:
    std::string text;
    /// Line height in the canvas's reference pixels.
    float fontSize = 28.0f;
    Color color;
    TextAlign alignment = TextAlign::Center;
    /// Text usually lets touches through to what is under it.
    bool raycastTarget = false;

    void setText(const std::string& t) { text = t; }

    void fields(FieldVisitor& v);
    static void methods(MethodTable<UiText>& t);
};

} // namespace engine
