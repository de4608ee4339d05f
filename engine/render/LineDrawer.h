#pragma once
// A polyline of flat ribbons that turn to face the camera: the points, in world space or in the
// object's own space, one width and one colour.
#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <vector>

#include <glm/glm.hpp>

namespace engine {

template <class T> class MethodTable;

class LineDrawer : public Component {
public:
    std::vector<glm::vec3> points;
    /// World units across the ribbon.
    float width = 0.05f;
    Color color;
    /// True: points are world positions; false: they are in the object's own space.
    bool worldSpace = true;

    void setPositionCount(int count);
    int positionCount() const { return static_cast<int>(points.size()); }
    /// Out-of-range indexes are logged and ignored.
    void setPosition(int index, glm::vec3 p);
    glm::vec3 getPosition(int index) const;
    /// The points in world space.
    void worldPoints(std::vector<glm::vec3>& out) const;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<LineDrawer>& t);
    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;
    ~LineDrawer() override;
};

} // namespace engine
