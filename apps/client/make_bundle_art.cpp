// Writes the client's own pictures into its bundle folder (the build passes it).

#include <cstdio>
#include <string>

#include "apps/client/BundleArt.h"
#include "apps/client/FrameArt.h"
#include "apps/client/IconArt.h"
#include "apps/client/SymbolArt.h"
#include "apps/client/TextureArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: lumora_bundle_art FOLDER\n", stderr);
        return 2;
    }
    std::string error;
    if (!writeBundleArt(argv[1], error) || !writeIconArt(argv[1], error) || !writeFrameArt(argv[1], error) ||
        !writeSymbolArt(argv[1], error) || !writeTextureArt(argv[1], error)) {
        std::fprintf(stderr, "lumora_bundle_art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
