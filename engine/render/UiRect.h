#pragma once
// The rectangle of an interface element relative to its parent's: anchors (fractions of the parent
// rect), a pivot (fraction of this rect), the pivot's offset from the anchors and the size beyond the
// anchors' span, all in the canvas's reference pixels.
#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <glm/glm.hpp>

namespace engine {

template <class T> class MethodTable;

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    /// Pivot position relative to the anchors' reference point, reference pixels.
    glm::vec2 anchoredPosition{0.0f};
    /// Size added to the anchors' span, reference pixels (with equal anchors: the size itself).
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// This rect inside `parent` (reference pixels, origin bottom left).
    Rect layoutIn(const Rect& parent) const;
    /// The rect in screen pixels (origin bottom left), through the parent UiRect chain up to the canvas.
    Rect screenRect() const;
    /// Whether a screen point (pixels, origin bottom left) is inside screenRect().
    bool containsScreenPoint(glm::vec2 p) const { return screenRect().contains(p); }

    void fields(FieldVisitor& v);
    static void methods(MethodTable<UiRect>& t);
};

} // namespace engine
