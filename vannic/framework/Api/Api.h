#pragma once
// Registers the API and transport classes so they can be named at run time; called once
// at start-up, after the shell's.

void registerApiClasses();
