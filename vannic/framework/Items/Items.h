#pragma once
// Registers the classes of items, crafts and loot so they can be named at run time;
// called once at start-up, after the shell's. The records the game data name by their
// class (crafts, loot tables and rules, roll counters, stored items) become known to the
// model-class registry.

void registerItemClasses();
