#pragma once
// Registers the view classes so interface files can name them; called once at start-up
// (and by the test main) after the foundation's classes.

void registerUIClasses();
