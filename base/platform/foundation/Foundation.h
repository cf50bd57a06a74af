#pragma once
// Registers the foundation's classes so they can be named at run time; called once at
// start-up (and by the test main) before anything looks a class up by name.

void registerFoundationClasses();
