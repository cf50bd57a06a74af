#pragma once
// The sample world's pictures, painted in code and written as .q7i files (32-bit RGBA,
// 64 x 64, clear hit mask): one per kind of board item ("sample_*"), the land's ground tile
// and meadow ("land_*"), the expansion marker's and sign's, the ready sign's, the
// placement cursor's, the particle effects' sparkle and the items' selection halos
// ("*_halo"). Each picture's middle shows its key colour, so a drawn board can be checked by
// colour; a halo's middle is clear. Also the client's
// default background scene, which lays those land pictures under and around the board, and
// the .png pictures that fill their controls' frames.

#include <string>
#include <vector>

#include "apps/art/GlyphArt.h"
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

// The pictures of the world's records that fill the frame of the control showing them, drawn
// here rather than from the table: the market's category icons (categorySlots), each what its
// category holds over a card with room along its foot for the button's title, at the category
// page's buttons' 145 x 124; and the blue button face of the notices, ads and hot tip, which
// stretch it over their frames, at the 31 x 21 the announcement lays it out at, one pixel a
// point as it has always been served; and the active notices' icons, each what its notice leads
// to over the cream plate at the 44 x 44 of the notice's button (notice_market.png,
// notice_festival.png, notice_world_event.png, notice_wheel.png).
struct FramePicture {
    art::Picture picture;
    int scale;  // pixels a point
};
const std::vector<FramePicture>& framePictures();
bool writeFramePictures(const std::string& folder, std::string& error);
