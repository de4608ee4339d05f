/*
 * Lists the light's fields for visitors and keeps it in the shared live list while enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Registry.h"
#include "engine/render/LiveList.h"

namespace engine {

void Light::fields(FieldVisitor& v) {
    FIELD(v, type);
    FIELD(v, color);
    FIELD(v, intensity);
    FIELD(v, range);
    FIELD(v, ambient);
}

void Light::methods(MethodTable<Light>&) {}

// Adding twice or removing an absent light changes nothing, so these hooks may overlap.
void Light::onEnabled() { liveList<Light>().add(this); }
void Light::onDisabled() { liveList<Light>().remove(this); }
void Light::onEngineDetach() { liveList<Light>().remove(this); }
Light::~Light() { liveList<Light>().remove(this); }

} // namespace engine
