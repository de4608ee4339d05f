#pragma once
// Root of a screen-space interface overlay. Its children's UiRects are laid out in reference pixels and
// scaled to the screen: the scale blends (geometrically) between matching the screen's width and its
// height to the reference resolution. Canvases draw after every camera, lower sortOrder first.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

template <class T> class MethodTable;

class UiCanvas : public Component {
public:
    /// The resolution the interface was designed at, in pixels.
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    /// 0 matches the screen's width to the reference width, 1 its height, values between blend.
    float matchWidthOrHeight = 0.5f;
    /// Higher draws later (on top) and receives touches first.
    int sortOrder = 0;

    /// Screen pixels per reference pixel at the current screen size.
    float scaleFactor() const;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<UiCanvas>& t);
    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;
    ~UiCanvas() override;
};

} // namespace engine
