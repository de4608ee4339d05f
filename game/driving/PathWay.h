#pragma once
// A route: the ordered positions its followers drive through, taken from the path object's own shown
// descendants (each parent before its children, siblings in order), optionally looping.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class PathWay : public engine::Component {
public:
    /// The route's node objects, in driving order.
    std::vector<engine::Ref<engine::SceneObject>> nodes;
    /// The route loops: after the node before last, followers head for node 0 again.
    bool isCircular = false;

    void onCreate() override;
    void onReady() override;

    /// Rebuilds `nodes` from the shown descendants of the path object.
    void collectNodes();
    int nodeCount() const { return static_cast<int>(nodes.size()); }

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<PathWay>& t);
};

} // namespace game
