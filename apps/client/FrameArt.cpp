#include "apps/client/FrameArt.h"

#include "apps/art/GlyphArt.h"

namespace {

std::vector<art::Picture> frames() { return {}; }

}  // namespace

std::vector<std::string> frameArtFiles() {
    std::vector<std::string> names;
    for (const art::Picture& picture : frames()) names.push_back(picture.fileName);
    return names;
}

bool writeFrameArt(const std::string& folder, std::string& error) { return art::writePictures(frames(), folder, error); }
