#include "game/driving/PathWay.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
void appendShown(engine::SceneObject& parent, std::vector<engine::Ref<engine::SceneObject>>& out) {
    for (engine::Transform* child : parent.transform().children()) {
        engine::SceneObject& node = child->sceneObject();
        // Own flags down from the path: at creation the children are not activated yet.
        if (!node.activeSelf() || node.isDestroyed()) continue;
        out.emplace_back(&node);
        appendShown(node, out);
    }
}
} // namespace

// The list is built at creation as well as before the first frame: followers created in the same load
// read it in their own start step, which may run before ours.
void PathWay::onCreate() { collectNodes(); }
void PathWay::onReady() { collectNodes(); }

void PathWay::collectNodes() {
    nodes.clear();
    appendShown(sceneObject(), nodes);
}

void PathWay::fields(engine::FieldVisitor& v) {
    FIELD(v, nodes);
    FIELD(v, isCircular);
}

void PathWay::methods(engine::MethodTable<PathWay>& t) {
    METHOD(t, collectNodes);
    METHOD(t, nodeCount);
}

} // namespace game
