#pragma once
// Registers the combat classes: the campaign's records, its bookkeeper and the port to the game.

void registerCombatClasses();
