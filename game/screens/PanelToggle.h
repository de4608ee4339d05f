#pragma once
// Opens and closes a panel from interface bindings: the screens' panels (consent, exit, privacy) are
// shown and hidden by their buttons, which can only call component operations by name.
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class PanelToggle : public engine::Component {
public:
    /// The panel shown by open() and hidden by close().
    engine::Ref<engine::SceneObject> panel;

    void open();
    void close();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<PanelToggle>& t);
};

} // namespace game
