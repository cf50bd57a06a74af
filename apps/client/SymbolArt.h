#pragma once
// The client's symbols: the UI glyphs (close, back, done, arrows, checks, switches), badges,
// tags, the guides' and the avatars' pictures, sparkles and the frames of its small
// animations, drawn at build time from the packaged fonts, as NAME.png at one pixel a point
// and NAME@2x.png at two.

#include <string>
#include <vector>

// The file names of every symbol at one pixel a point, in a fixed order.
std::vector<std::string> symbolArtFiles();

// Writes every symbol at both scales into the folder; false, with the reason, at the first
// that fails.
bool writeSymbolArt(const std::string& folder, std::string& error);
