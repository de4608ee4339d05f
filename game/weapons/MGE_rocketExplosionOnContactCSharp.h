#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
class Template;
} // namespace engine

namespace game {

/// Holds the explosion template of the rocket effects; it has no behaviour of its own.
class MGE_rocketExplosionOnContactCSharp : public engine::Component {
public:
    engine::Ref<engine::Template> Explosion_Prefab;

    void fields(engine::FieldVisitor& v);
};

} // namespace game
