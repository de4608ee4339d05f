#pragma once
// Singletons are checked handles: `static Ref<T> Instance`. A scene-wide component publishes itself
// (the newest wins; the handle reads as missing once it is gone); a persistent manager keeps the first
// instance and a later duplicate destroys its own object.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T> void publishInstance(Ref<T>& slot, T* self) { slot = Ref<T>(self); }
template <class T> void publishInstance(T* self) { publishInstance(T::Instance, self); }

/// True when `self` is (now) the kept instance. A duplicate's object is destroyed and false returned.
template <class T> bool keepFirstInstance(Ref<T>& slot, T* self) {
    if (slot.exists() && slot.get() != self) {
        SceneObject::destroy(&self->sceneObject());
        return false;
    }
    slot = Ref<T>(self);
    return true;
}
template <class T> bool keepFirstInstance(T* self) { return keepFirstInstance(T::Instance, self); }

} // namespace engine
