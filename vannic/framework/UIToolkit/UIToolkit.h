#pragma once
// Registers the toolkit's classes so interface files and code can name them, and makes
// every scroll view let a drag that begins on a control scroll; called once at start-up.

void registerUIToolkitClasses();
