#pragma once
// Registers the genre's and the game's board drive stars, which the cells make by name;
// called by the game's board registration, after the framework's board objects.

void registerLumoraBoardObjectClasses();
