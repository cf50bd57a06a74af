// Writes the sample world's pictures into its content folder, the painted board art and the
// pictures its records ask for as its pictures table draws them, and the client's default
// background scene into the bundle folder (scripts/make-sample-art passes the world's folder
// and the client's bundle folder), and the pictures filling their controls' frames. Refuses a
// table that lacks a picture the records ask for or the client names, or draws one neither
// asks for.

#include <cstdio>
#include <set>
#include <string>

#include "apps/devserver/SampleArt.h"
#include "apps/devserver/WorldPictures.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Foundation.h"

namespace {
// The table's names against the records' asks, "" when they are the same.
std::string mismatch(const std::vector<WorldPicture>& rows, const std::set<std::string>& asked) {
    std::set<std::string> drawn;
    for (const WorldPicture& row : rows) drawn.insert(row.picture.fileName);
    std::string out;
    for (const std::string& name : asked)
        if (!drawn.count(name)) out += "\n  no row for " + name + ", which a record or the client asks for";
    for (const std::string& name : drawn)
        if (!asked.count(name)) out += "\n  a row for " + name + ", which neither a record nor the client asks for";
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: lumora_sample_art WORLD_FOLDER BUNDLE_FOLDER\n", stderr);
        return 2;
    }
    registerFoundationClasses();
    registerPALClasses();
    const std::string world = argv[1], content = world + "/content", table = world + "/pictures.tsv";
    const std::string background = std::string(argv[2]) + "/backgroundDay.q7s";
    std::string error;
    std::vector<WorldPicture> rows;
    std::set<std::string> asked;
    if (!readPictureTable(table, rows, error) || !picturesTheWorldAsksFor(world, asked, error)) {
        std::fprintf(stderr, "lumora_sample_art: %s\n", error.c_str());
        return 1;
    }
    asked.insert(picturesTheClientNames().begin(), picturesTheClientNames().end());
    if (const std::string wrong = mismatch(rows, asked); !wrong.empty()) {
        std::fprintf(stderr, "lumora_sample_art: %s does not match the world's records:%s\n", table.c_str(), wrong.c_str());
        return 1;
    }
    if (!writeSampleArt(content, error) || !writeWorldPictures(rows, content, error) || !writeFramePictures(content, error) ||
        !writeBackgroundScene(background, error)) {
        std::fprintf(stderr, "lumora_sample_art: %s\n", error.c_str());
        return 1;
    }
    for (const SampleArt& art : sampleArt()) std::printf("%s/%s\n", content.c_str(), art.fileName.c_str());
    for (const WorldPicture& row : rows) std::printf("%s/%s\n", content.c_str(), row.picture.fileName.c_str());
    for (const FramePicture& p : framePictures()) std::printf("%s/%s\n", content.c_str(), p.picture.fileName.c_str());
    std::printf("%s\n", background.c_str());
    return 0;
}
