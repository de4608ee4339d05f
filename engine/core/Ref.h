#pragma once
// Ref<T>: how components point at objects, components and assets. Works with a forward-declared T
// (only construction from a T* needs the complete type). `get()` gives the target or null; `->` on a
// missing target throws MissingReference, which the engine catches around the current callback.
#include "engine/core/Errors.h"
#include "engine/core/Handle.h"

#include <cstddef>

namespace engine {

template <class T> class Ref {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U> Ref(U* target) {
        if (target) id_ = static_cast<const Object*>(target)->handle();
    }
    template <class U> Ref(const Ref<U>& other) : id_(other.handle()) { static_assert(sizeof(U*) != 0); }

    static Ref fromHandle(HandleId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    /// The target, or null when unassigned or gone. The target must be of type T: the engine checks
    /// types whenever a Ref is filled from a file or a script.
    T* get() const {
        // Components derive from Object through single inheritance, so the Object address is the
        // object's own address and the conversion from the slot's pointer needs no complete T.
        return static_cast<T*>(detail::resolveHandle(id_.index, id_.generation));
    }
    bool exists() const { return detail::resolveHandle(id_.index, id_.generation) != nullptr; }
    explicit operator bool() const { return exists(); }
    /// True when a target was ever assigned (it may be gone now).
    bool assigned() const { return !id_.isNull(); }

    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReference(this);
        return p;
    }
    T& operator*() const { return *operator->(); }

    HandleId handle() const { return id_; }
    void reset() { id_ = HandleId{}; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return !exists(); }

private:
    HandleId id_;
};

} // namespace engine
