// Writes the sample world's item pictures into a folder (scripts/make-sample-art passes
// the world's content folder).

#include <cstdio>
#include <string>

#include "apps/devserver/SampleArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: lumora_sample_art FOLDER\n", stderr);
        return 2;
    }
    std::string error;
    if (!writeSampleArt(argv[1], error)) {
        std::fprintf(stderr, "lumora_sample_art: %s\n", error.c_str());
        return 1;
    }
    for (const SampleArt& art : sampleArt()) std::printf("%s/%s\n", argv[1], art.fileName.c_str());
    return 0;
}
