#pragma once
// The sample world's pictures, painted in code and written as .q7i files (32-bit RGBA,
// 64 x 64, clear hit mask): one per kind of board item ("sample_*"), the land's ground tile
// and meadow ("land_*"), the expansion marker's and sign's and the placement cursor's. Each picture's
// middle shows its key colour, so a drawn board can be checked by colour. Also the client's
// default background scene, which lays those land pictures under and around the board.

#include <string>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/Color.h"

struct SampleArt {
    std::string fileName;  // e.g. "sample_habitat.q7i"
    Color keyColour;
};

// Every picture of the sample world, in a fixed order.
const std::vector<SampleArt>& sampleArt();

// Writes every picture into the folder; false, with the reason, at the first that fails.
bool writeSampleArt(const std::string& folder, std::string& error);

// The client's default background scene file (".q7s"): a meadow of "land_field.q7i" on the
// model "field.obj", 80 grid units wide around a 10 x 10 board, drawn under everything,
// and the board's ground plane of "land_ground.q7i", one tile a grid unit.
std::string sampleBackgroundScene();
bool writeBackgroundScene(const std::string& path, std::string& error);
