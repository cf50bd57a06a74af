#pragma once
// Registers the shell's classes so they can be named at run time; called once at start-up,
// after the change-event classes. The shared game context is then made as the class
// registered under the name "GameContext".

void registerShellClasses();
