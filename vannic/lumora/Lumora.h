#pragma once
// Registers the game's classes so they can be named at run time; called once at start-up,
// after the framework's. Among them "GameContext", the class of the shared game context,
// and "UserInfo", the class the server's player records become.

void registerLumoraClasses();
