#pragma once
// Text in the world at its object's transform: lines split by "\n", a line height in world units, a
// colour, horizontal alignment of the lines, a vertical anchor, and 2D sorting like sprites.
#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"

#include <string>

namespace engine {

template <class T> class MethodTable;

/// Where the object's origin sits on the text block vertically.
enum class TextAnchor { Upper, Middle, Lower };

class Text3D : public Component {
public:
    std::string text;
    /// Line height in world units before the transform's scale.
    float fontSize = 0.5f;
    Color color;
    /// Which edge (or the centre) of each line sits on the object's origin.
    TextAlign alignment = TextAlign::Center;
    TextAnchor anchor = TextAnchor::Middle;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void setText(const std::string& t) { text = t; }
    /// Number of lines ("\n" separated); 0 for empty text.
    int lineCount() const;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<Text3D>& t);
    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;
    ~Text3D() override;
};

} // namespace engine
