#include "engine/core/EngineTypes.h"

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

void registerEngineTypes() {
    // Each engine subsystem adds its components here as it grows.
    TypeRegistry& r = TypeRegistry::instance();

    // physics
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
    r.add<RigidBody>("RigidBody");
    r.add<WheelCollider>("WheelCollider");
    r.add<CharacterController>("CharacterController");
}

} // namespace engine
