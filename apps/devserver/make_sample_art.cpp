// Writes the sample world's pictures into a folder and the client's default background
// scene into another (scripts/make-sample-art passes the world's content folder and the
// client's bundle folder).

#include <cstdio>
#include <string>

#include "apps/devserver/SampleArt.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: lumora_sample_art CONTENT_FOLDER BUNDLE_FOLDER\n", stderr);
        return 2;
    }
    const std::string background = std::string(argv[2]) + "/backgroundDay.q7s";
    std::string error;
    if (!writeSampleArt(argv[1], error) || !writeBackgroundScene(background, error)) {
        std::fprintf(stderr, "lumora_sample_art: %s\n", error.c_str());
        return 1;
    }
    for (const SampleArt& art : sampleArt()) std::printf("%s/%s\n", argv[1], art.fileName.c_str());
    std::printf("%s\n", background.c_str());
    return 0;
}
