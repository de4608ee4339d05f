#pragma once
// Failures that end only the current operation. The engine catches them around every dispatched
// callback (hooks, delayed calls, routine steps, events, callbacks) and logs the first one per place.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// Thrown by `Ref<T>::operator->` on an unassigned or destroyed target. `ref` is the address of the
/// Ref that was dereferenced, so the handler can name the component field it belongs to.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const void* ref) : std::runtime_error("missing reference"), ref(ref) {}
    const void* ref;
};

/// Thrown by `at(list, i)` when `i` is outside the list.
class IndexOutOfRange : public std::out_of_range {
public:
    IndexOutOfRange(long long index, std::size_t size)
        : std::out_of_range("index " + std::to_string(index) + " out of range (size " + std::to_string(size) +
                            ")"),
          index(index), size(size) {}
    long long index;
    std::size_t size;
};

/// Checked indexing for game code: throws IndexOutOfRange instead of reading past the list.
template <class List> auto& at(List& list, long long i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) throw IndexOutOfRange(i, list.size());
    return list[static_cast<std::size_t>(i)];
}

/// Programmer errors inside the engine (never for data from files or the player).
[[noreturn]] void engineAssertFailed(const char* expr, const char* file, int line);
#define ENGINE_ASSERT(cond) ((cond) ? (void)0 : ::engine::engineAssertFailed(#cond, __FILE__, __LINE__))

} // namespace engine
