#pragma once
// A light: the directional sun (shining along its object's forward axis, with the scene's ambient
// light) or a point light with a range. The first live directional light is the sun.
#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace engine {

template <class T> class MethodTable;

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    /// World units where a point light's contribution reaches zero.
    float range = 10.0f;
    /// Light reaching every surface regardless of direction (directional lights only).
    Color ambient{0.35f, 0.38f, 0.42f, 1.0f};

    void fields(FieldVisitor& v);
    static void methods(MethodTable<Light>& t);
    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;
    ~Light() override;
};

} // namespace engine
