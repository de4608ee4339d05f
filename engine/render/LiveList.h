#pragma once
// The live components of one drawing kind, so the render system visits only what draws instead of
// walking every object each frame. Components add themselves when enabled and leave when disabled or
// destroyed; the list keeps the order they became live in.
#include <algorithm>
#include <vector>

namespace engine {

template <class T> class LiveList {
public:
    void add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
    }
    void remove(T* c) { std::erase(items_, c); }
    const std::vector<T*>& items() const { return items_; }
    void clear() { items_.clear(); }

private:
    std::vector<T*> items_;
};

/// One list per component class, shared by the component and the render system.
template <class T> LiveList<T>& liveList() {
    static LiveList<T> list;
    return list;
}

} // namespace engine
