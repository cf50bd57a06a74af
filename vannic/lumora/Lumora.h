#pragma once
// Registers the game's classes so they can be named at run time; called once at start-up,
// after the framework's. Among them "GameContext", the class of the shared game context,
// and "UserInfo", the class the server's player records become.

void registerLumoraClasses();

// The layers below the game in start-up order, then the game's own classes: what a tool
// that works on the game's model without its interface names (benchmarks, fuzz targets).
void registerGameModelClasses();
