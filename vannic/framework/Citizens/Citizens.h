#pragma once
// Registers the classes of citizens so they can be named at run time; called once at
// start-up, after the scene engine's.

void registerCitizenClasses();
