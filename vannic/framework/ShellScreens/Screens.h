#pragma once
// Registers the screen base classes so pages can be named at run time; called once at
// start-up after the shell's classes.

void registerShellScreenClasses();
