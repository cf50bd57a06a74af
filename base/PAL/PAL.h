#pragma once
// Registers the base library's classes so they can be named at run time; called once
// at start-up, after registerFoundationClasses().

void registerPALClasses();
