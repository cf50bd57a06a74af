#pragma once
// The pictures the client ships in its own bundle, drawn in code. As .q7i files (32-bit RGBA,
// clear hit mask): the bitmap font's glyph atlases, every printable character in DejaVu Sans
// Bold, white inside a dark outline, in 16 x 16 cells ("arial_bold.q7i" for the board's texts,
// "arial_bold_battle_map.q7i", twice as fine, for the region map's level numbers); the four
// layers of the board's progress bars; the widget dialogs' grey layer ("grayness.q7i", opaque
// black). As PNG files at one and two pixels a point: the hatched creature's turning
// starburst and the tutorials' arrows.

#include <string>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/Color.h"

// The colour inside the glyphs.
Color bundleTextColour();

// The colours a drawn progress bar shows: its background, its fill and its frame.
std::vector<Color> bundleBarColours();

// The names of every picture (a PNG's at one pixel a point), in a fixed order.
std::vector<std::string> bundleArtFiles();

// Writes every picture into the folder; false, with the reason, at the first that fails.
bool writeBundleArt(const std::string& folder, std::string& error);
