/*
 * Shows the checklist items that belong to the stored level and swaps their pictures as stops are
 * reached. The level picks a row of a fixed table at start, and setCheckList applies that row to
 * the five items. From then on checkListPoints polls the route flags of the HUD controller every
 * frame. It depends on setCheckList having run, because that is where hudScript is looked up.
 */
#include "game/driving/CheckListScript.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeys.h"
#include "game/ride/HudCameraScript.h"

#include <array>
#include <string>

namespace game {

namespace {
enum class Item { Hidden, Shown, Dimmed };
constexpr Item H = Item::Hidden, S = Item::Shown, D = Item::Dimmed;

/// Per stored level 0..20: start, end, gas station, sleeping point, repair shop.
constexpr std::array<std::array<Item, 5>, 21> kLevelItems{{
    {H, H, H, H, H}, // 0
    {S, S, D, D, D}, // 1
    {S, S, S, H, H}, // 2
    {S, S, H, H, S}, // 3
    {S, S, H, H, H}, // 4
    {S, S, H, S, H}, // 5
    {S, S, S, H, H}, // 6
    {S, S, S, S, H}, // 7
    {S, S, S, H, S}, // 8
    {S, S, H, S, S}, // 9
    {S, S, S, S, H}, // 10
    {S, S, S, H, S}, // 11
    {S, S, H, S, S}, // 12
    {S, S, S, S, S}, // 13
    {S, S, S, S, S}, // 14
    {S, S, S, H, S}, // 15
    {S, D, S, S, S}, // 16
    {S, S, D, S, D}, // 17
    {S, D, S, D, S}, // 18
    {S, S, S, S, S}, // 19
    {S, S, S, S, H}, // 20
}};

/// Tint of an item the level does not use yet: black at half opacity.
constexpr engine::Color kDimmed{0.0f, 0.0f, 0.0f, 0.5f};

// Hidden needs no branch here, because setCheckList switches every item off before it applies a
// row.
void applyItem(engine::Ref<engine::SceneObject>& item, Item how) {
    if (how == Item::Shown) {
        item->setActive(true);
    } else if (how == Item::Dimmed) {
        engine::Ref<engine::SpriteDrawer> drawer = item->getComponent<engine::SpriteDrawer>();
        drawer->color = kDimmed;
    }
}

// Changes only the picture: the item's active flag and the drawer's colour stay as setCheckList
// left them, so ticking a hidden item does not bring it into view.
void tick(engine::Ref<engine::SceneObject>& item, const std::string& picture) {
    engine::Ref<engine::SpriteDrawer> drawer = item->getComponent<engine::SpriteDrawer>();
    drawer->sprite = engine::Resources::load<engine::Sprite>(picture);
}
} // namespace

void CheckListScript::onReady() { setCheckList(); }
void CheckListScript::onFrame() { checkListPoints(); }

void CheckListScript::setCheckList() {
    hudCameraObj = engine::SceneObject::find("Hud Camera");
    hudScript = hudCameraObj->getComponent<HudCameraScript>();

    // Everything goes off first, so the early return below leaves an empty list rather than
    // whatever the scene had switched on.
    for (auto* item : {&startingPosition, &endingPosition, &gasStation, &sleepingPoint, &repairShop})
        (*item)->setActive(false);
    const int level = engine::StoredSettings::getInt(keys::Level);
    // The check must come before the cast to an unsigned index, where a negative level would turn
    // into a huge one. With 21 rows, level 20 is the last accepted; -1 and 21 both stop here.
    if (level < 0 || level >= static_cast<int>(kLevelItems.size())) return;
    const auto& row = kLevelItems[static_cast<std::size_t>(level)];
    // The column numbers must follow the order given above the table. Level 5, for example, reads
    // S, S, H, S, H: start, end and sleeping point come on, while gas station and repair shop stay
    // off.
    applyItem(startingPosition, row[0]);
    applyItem(endingPosition, row[1]);
    applyItem(gasStation, row[2]);
    applyItem(sleepingPoint, row[3]);
    applyItem(repairShop, row[4]);
}

void CheckListScript::checkListPoints() {
    // Each flag is tested on its own, so stops may be reached in any order. A flag that stays set
    // assigns the same picture again, which changes nothing on screen.
    if (hudScript->startPosition) tick(startingPosition, "2D/CheckList/StartPositionCheck");
    if (hudScript->endPosition) tick(endingPosition, "2D/CheckList/EndingPositionCheck");
    if (hudScript->gasStation) tick(gasStation, "2D/CheckList/GasStationCheck");
    if (hudScript->sleepStation) tick(sleepingPoint, "2D/CheckList/SleepingPointCheck");
    if (hudScript->repairShop) tick(repairShop, "2D/CheckList/RepairShopCheck");
}

void CheckListScript::fields(engine::FieldVisitor& v) {
    FIELD(v, startingPosition);
    FIELD(v, endingPosition);
    FIELD(v, gasStation);
    FIELD(v, sleepingPoint);
    FIELD(v, repairShop);
    FIELD(v, hudCameraObj);
    FIELD(v, hudScript);
}

void CheckListScript::methods(engine::MethodTable<CheckListScript>& t) {
    METHOD(t, setCheckList);
    METHOD(t, checkListPoints);
}

} // namespace game
