#pragma once
// Registers the scene engine's classes so they can be named at run time; called once at
// start-up, after the shell's.

void registerSceneClasses();
