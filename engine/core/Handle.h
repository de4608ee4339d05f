#pragma once
// Handles with generations: every object, component and asset has a slot in one table. A handle is
// (index, generation); when the target goes away its slot's generation changes, so every handle to it
// reads as missing at once, and a stale handle can never reach a reused slot.
#include <cstdint>
#include <vector>

namespace engine {

struct HandleId {
    std::uint32_t index = 0; // 0 means "no target"
    std::uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
    bool isNull() const { return index == 0; }
};

namespace detail {
struct HandleSlot {
    void* target = nullptr;
    std::uint32_t generation = 1;
};
/// Slot 0 is never used, so a zero index is the null handle.
inline std::vector<HandleSlot> handleSlots(1);
inline std::vector<std::uint32_t> freeHandleSlots;

inline void* resolveHandle(std::uint32_t index, std::uint32_t generation) {
    if (index >= handleSlots.size()) return nullptr;
    const HandleSlot& slot = handleSlots[index];
    return slot.generation == generation ? slot.target : nullptr;
}
HandleId allocateHandle(void* target);
void releaseHandle(HandleId id);
} // namespace detail

/// Base of everything a Ref can point at. The handle lives as long as the object is usable; releasing
/// it (destruction, first phase) makes every Ref to the object read as missing.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    HandleId handle() const { return handle_; }
    bool alive() const { return !handle_.isNull(); }

protected:
    void releaseHandle();

private:
    HandleId handle_;
};

} // namespace engine
