#pragma once
// Event<Args...>: subscriptions made in code. Each subscriber is held by a checked handle to the
// component that subscribed, so subscribers that are gone are skipped, and each call is isolated.
#include "engine/core/Component.h"
#include "engine/core/Guard.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... A> class Event {
public:
    using Fn = std::function<void(A...)>;

    /// `owner` may be null for subscriptions not tied to a component (they live until unsubscribed).
    std::uint32_t subscribe(Component* owner, Fn fn) {
        const std::uint32_t id = ++nextId_;
        subs_.push_back(Sub{owner ? owner->handle() : HandleId{}, owner != nullptr, std::move(fn), id});
        return id;
    }
    void unsubscribe(std::uint32_t id) {
        std::erase_if(subs_, [id](const Sub& s) { return s.id == id; });
    }
    void unsubscribe(Component* owner) {
        if (!owner) return;
        const HandleId h = owner->handle();
        std::erase_if(subs_, [h](const Sub& s) { return s.hasOwner && s.owner == h; });
    }
    void clear() { subs_.clear(); }
    std::size_t subscriberCount() const {
        std::size_t n = 0;
        for (const Sub& s : subs_) n += live(s) ? 1 : 0;
        return n;
    }
    bool hasSubscribers() const { return subscriberCount() > 0; }

    /// Calls every live subscriber in subscription order. Subscribing or unsubscribing during a raise
    /// takes effect for the next raise.
    void raise(A... args) {
        std::erase_if(subs_, [](const Sub& s) { return !live(s); });
        const std::vector<Sub> now = subs_;
        for (const Sub& s : now) {
            if (!live(s)) continue;
            const Component* owner =
                s.hasOwner ? static_cast<const Component*>(detail::resolveHandle(s.owner.index, s.owner.generation))
                           : nullptr;
            guarded(owner, "event", [&] { s.fn(args...); });
        }
    }

private:
    struct Sub {
        HandleId owner;
        bool hasOwner;
        Fn fn;
        std::uint32_t id;
    };
    static bool live(const Sub& s) {
        return !s.hasOwner || detail::resolveHandle(s.owner.index, s.owner.generation) != nullptr;
    }
    std::vector<Sub> subs_;
    std::uint32_t nextId_ = 0;
};

} // namespace engine
