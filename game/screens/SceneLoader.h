#pragma once
// Loads a named scene from an interface binding (the main menu's control that opens the mode
// selection: no code of the game names that scene).
#include "engine/core/Component.h"

#include <string>

namespace engine {
template <class T> class MethodTable;
}

namespace game {

class SceneLoader : public engine::Component {
public:
    /// The scene load() requests, by its build-list name.
    std::string sceneName;

    void load();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<SceneLoader>& t);
};

} // namespace game
