#pragma once

// The developer tools' classes: the graphics debug screens, the script menu, the interface
// and language aids and the JSON cache samples.
void registerDebugClasses();
// The graphics debug pages, known to the screen registry only while the debug gate is open:
// a player's client cannot be sent to them by name. Called once the environment is set up;
// NO when the gate is shut.
bool registerDebugPages();
