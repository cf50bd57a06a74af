// A picture kept in the cache between two runs: the next start uses it, also from a data folder
// named relative to where the client starts; damaged, it no longer matches its digest and is
// fetched again and drawn as before.

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/Journey.h"

namespace journeys {

namespace {
// The Violet Orbs at (840, 120) and (960, 120) draw the world's decoration picture, which
// the cache keeps under a name of its own making.
const char* const kPicture = "sample_decoration.q7i";
const char* const kCachedName = "sample_0decoration.q7i";
const glm::vec2 kOrb = BoardCamera(kSampleHome, kWidth, kHeight).cellPicture(840, 120);

// Every file under the folder whose name starts so, its middle bytes turned over.
size_t damage(const fs::path& folder, const std::string& name) {
    size_t damaged = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind(name, 0) != 0) continue;
        std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
        const auto size = static_cast<std::streamoff>(fs::file_size(entry.path()));
        for (std::streamoff at = size / 3; at < size / 3 + 64 && at < size; ++at) {
            file.seekg(at);
            const char byte = static_cast<char>(file.get());
            file.seekp(at);
            file.put(static_cast<char>(~byte));
        }
        ++damaged;
    }
    return damaged;
}
}  // namespace

TEST_F(Journeys, ADamagedCachedPictureIsFetchedAgainAndDrawnRightOnTheNextStart) {
    const fs::path data = temp_ / "data";
    Journey first;
    first.script = "at 5 await page: GameViewController\nat 7 snapshot {out}/board.png\nat 7.5 quit\n";
    play(first, "first", data);
    ASSERT_EQ(server_->contentRequests(kPicture), 1u);
    ASSERT_GE(damage(data, kCachedName), 1u) << "the picture is in the cache";

    Journey again = first;
    again.logLines = {std::string("DownloadManager: the cached ") + kPicture + " is damaged (it does not match its digest)"};
    const std::string log = play(again, "again", data);
    EXPECT_EQ(server_->contentRequests(kPicture), 2u) << "fetched again";
    PngPicture before, after;
    ASSERT_TRUE(readPng(temp_ / "first/board.png", before));
    ASSERT_TRUE(readPng(temp_ / "again/board.png", after));
    const Color was = pixelAt(before, kOrb * static_cast<float>(kScale)), is = pixelAt(after, kOrb * static_cast<float>(kScale));
    EXPECT_LE(channelOff(was, is), 8) << "the orb as the first run drew it: " << describe(was) << ", now " << describe(is);
    EXPECT_EQ(log.find("TextureLoadingError"), std::string::npos);
}

TEST_F(Journeys, APictureKeptInADataFolderNamedRelativelyIsUsedOnTheNextStart) {
    Journey j;
    j.launcher = {"/usr/bin/env", "-C", temp_.path()};  // the client starts in the temporary folder
    j.script = "at 5 await page: GameViewController\nat 6 quit\n";
    play(j, "first", "data");
    ASSERT_EQ(server_->contentRequests(kPicture), 1u);
    const std::string log = play(j, "again", "data");
    EXPECT_EQ(server_->contentRequests(kPicture), 1u) << "fetched again";
    EXPECT_EQ(log.find("lies outside the cache"), std::string::npos) << log;
}

}  // namespace journeys
