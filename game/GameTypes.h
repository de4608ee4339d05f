#pragma once
namespace game {
/// Registers every component class and static of the game, folder by folder.
void registerGameTypes();
} // namespace game
