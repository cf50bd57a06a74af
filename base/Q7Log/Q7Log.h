#pragma once
// Registers the log pipeline's classes so they can be named at run time; called once at
// start-up, after the base library's.

void registerQ7LogClasses();
