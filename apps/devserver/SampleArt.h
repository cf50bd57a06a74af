#pragma once
// The sample world's item pictures, painted in code and written as .q7i files (32-bit RGBA,
// 64 x 64, clear hit mask): one per kind of board item, and the placement cursor's. Each
// picture's middle shows its key colour, so a drawn board can be checked by colour.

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
