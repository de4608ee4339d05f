#pragma once
// Failure isolation: every dispatched callback runs inside guarded(). A MissingReference, an
// IndexOutOfRange or any other exception ends only that callback; the first failure of each
// (component, field) is logged with the class, the object's path and the field's name, later ones are
// only counted.
#include <cstddef>
#include <exception>

namespace engine {

class Component;

void reportFailure(const Component* owner, std::exception_ptr error, const char* where) noexcept;

template <class F> void guarded(const Component* owner, const char* where, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        reportFailure(owner, std::current_exception(), where);
    }
}

/// Every failure seen since the last reset, logged or not.
std::size_t failureCount();
void resetFailures();

} // namespace engine
