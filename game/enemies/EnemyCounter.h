#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class FieldVisitor;
class TypeRegistry;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// One level's death count: the level completes when CurrentEnemy reaches TotalEnemy.
struct EnemyHandler {
    /// Descriptive, not read.
    int LevelNo = 0;
    /// Deaths that complete the level.
    int TotalEnemy = 0;
    /// Deaths so far.
    int CurrentEnemy = 0;
    void fields(engine::FieldVisitor& v);
};

/// The total rule of level completion: counts every enemy death of the current level and, on the death
/// that brings the count to the level's total, has the player controller complete the level 3 s of game
/// time later.
class EnemyCounter : public engine::Component {
public:
    /// One record per level, indexed by GameConstants::levelNo.
    std::vector<EnemyHandler> EH;

    static engine::Ref<EnemyCounter> Instance;

    /// Game seconds from the last required death to the win.
    static constexpr double winDelay = 3.0;

    void CheckEnemyDeath();
    void Win();

    void onCreate() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<EnemyCounter>& t);
    static void registerStatics(engine::TypeRegistry& registry);
};

} // namespace game
