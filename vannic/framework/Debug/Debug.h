#pragma once

// The developer tools' classes: the graphics debug screens, the script menu, the interface
// and language aids and the JSON cache samples.
void registerDebugClasses();
