#include "apps/client/SymbolArt.h"

#include "apps/art/GlyphArt.h"

namespace {

std::vector<art::Picture> symbols() { return {}; }

}  // namespace

std::vector<std::string> symbolArtFiles() {
    std::vector<std::string> names;
    for (const art::Picture& picture : symbols()) names.push_back(picture.fileName);
    return names;
}

bool writeSymbolArt(const std::string& folder, std::string& error) { return art::writePictures(symbols(), folder, error); }
