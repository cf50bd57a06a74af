#pragma once
// Registers the log managers' classes so they can be named at run time; called once at
// start-up, after the shell's.

void registerLoggingClasses();
