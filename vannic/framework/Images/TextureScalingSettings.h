#pragma once
// The game's answer to the image object's texture-scaling question: scaling is on when the
// configuration allows it, the device is not rated high-end and the server has not turned
// it off; the divisors come from the configuration.

// Installs the answer as the image object's settings hook (once, at start-up). The image
// object asks it at the first load of an own-format file, after the game data have arrived
// in a normal start.
void installTextureScalingSettings();
