#pragma once
// Registers the classes of the board's scene objects so they can be named at run time;
// called once at start-up, after the board's.

void registerBoardObjectClasses();
