#pragma once
// Registers the game's board and citizen classes (Board, Cell, BoardManager, Citizen) and
// installs the board's answers to the ports below it; called by the game's class
// registration.

void registerLumoraBoardClasses();
