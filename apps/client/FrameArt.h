#pragma once
// The client's frames: dialogs' and pages' panels, cards, wells, bars and tags, drawn at
// build time in the palette of the icons, as NAME.png at one pixel a point and NAME@2x.png
// at two; the phones' launch pictures and the mine's backdrops, whose names give their
// pixels already, once.

#include <string>
#include <vector>

// The file names of every frame at one pixel a point, in a fixed order.
std::vector<std::string> frameArtFiles();

// Writes every frame at both scales into the folder; false, with the reason, at the first
// that fails.
bool writeFrameArt(const std::string& folder, std::string& error);
