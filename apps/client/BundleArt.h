#pragma once
// The pictures the client ships in its own bundle, painted in code and written as .q7i files
// (32-bit RGBA, clear hit mask): the bitmap font's glyph atlas ("arial_bold.q7i", 16 x 16
// cells of 16 pixels, with the digits, ":", "/" and "?") and the four layers of the board's
// progress bars, and the widget dialogs' grey layer ("grayness.q7i", opaque black). Glyphs
// are white inside a dark outline.

#include <string>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/Color.h"

// The colour inside the glyphs.
Color bundleTextColour();

// The colours a drawn progress bar shows: its background, its fill and its frame.
std::vector<Color> bundleBarColours();

// The names of every picture, in a fixed order.
std::vector<std::string> bundleArtFiles();

// Writes every picture into the folder; false, with the reason, at the first that fails.
bool writeBundleArt(const std::string& folder, std::string& error);
