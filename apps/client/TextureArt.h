#pragma once
// The board's textures the client ships, drawn at build time from packaged fonts' glyphs and
// faces in the art palette: the placement cursor's footprints, the confirm marks, the land's
// scenery (cars, rocks, shrubs, trees, fences, brick walls, the gate, clouds, the waterfall),
// the ground textures that repeat (grass, sidewalk, edit mode, expansion strips), the marks
// over items, the reward piles, the board's progress bar, the arena's backdrop and the
// mirrored expansion sign and tutorial arrow. Each is a .q7i (32-bit RGBA) with power-of-two
// sides, since the render core wraps every texture, and a hit mask of its drawn pixels.

#include <string>
#include <vector>

// The file names of every texture, in a fixed order.
std::vector<std::string> textureArtFiles();

// Writes every texture into the folder; false, with the reason, when a glyph's font is
// missing or a file cannot be written.
bool writeTextureArt(const std::string& folder, std::string& error);
