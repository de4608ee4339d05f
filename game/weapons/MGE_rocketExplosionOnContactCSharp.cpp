/*
 * Exposes the explosion template to the field visitor, its only job here.
 */
#include "game/weapons/MGE_rocketExplosionOnContactCSharp.h"

#include "engine/core/Registry.h"
#include "engine/scene_io/Template.h"

namespace game {

void MGE_rocketExplosionOnContactCSharp::fields(engine::FieldVisitor& v) { FIELD(v, Explosion_Prefab); }

} // namespace game
