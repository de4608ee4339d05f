/*
 * Gives each Object a slot in the shared handle table on construction and retires it on release,
 * and aborts the process when an engine assertion fails.
 */
#include "engine/core/Handle.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {

void engineAssertFailed(const char* expr, const char* file, int line) {
    Log::error(str("engine assertion failed: ", expr, " at ", file, ":", line));
    std::abort();
}

namespace detail {

HandleId allocateHandle(void* target) {
    std::uint32_t index;
    if (!freeHandleSlots.empty()) {
        index = freeHandleSlots.back();
        freeHandleSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(handleSlots.size());
        handleSlots.emplace_back();
    }
    handleSlots[index].target = target;
    return HandleId{index, handleSlots[index].generation};
}

void releaseHandle(HandleId id) {
    if (id.isNull() || id.index >= handleSlots.size()) return;
    HandleSlot& slot = handleSlots[id.index];
    // A stale or repeated release stops here; otherwise the slot would enter the free list twice
    // and be given to two objects.
    if (slot.generation != id.generation) return;
    slot.target = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1; // never hand out generation 0 again after wrap
    freeHandleSlots.push_back(id.index);
}

} // namespace detail

Object::Object() : handle_(detail::allocateHandle(this)) {}
Object::~Object() { releaseHandle(); }

void Object::releaseHandle() {
    detail::releaseHandle(handle_);
    // The null id turns alive() false and makes the destructor's later release do nothing.
    handle_ = HandleId{};
}

} // namespace engine
