// The pictures the client still misses (awaited-pictures.txt, which the journeys read): each
// line names a picture that neither the built client's bundle nor the sample world's content
// holds yet, once, so the list only shrinks as pictures are made.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/census/AwaitedList.h"
#include "tests/census/PictureLookup.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAwaitedPictures = fs::path(LUMORA_SOURCE_DIR) / "tests/census/awaited-pictures.txt";

TEST(AwaitedPictures, EveryLineNamesAPictureStillMissingOnce) {
    ASSERT_TRUE(fs::is_directory(kPictureBundle)) << kPictureBundle;
    ASSERT_TRUE(fs::is_directory(kPictureContent)) << kPictureContent;
    ASSERT_TRUE(fs::is_regular_file(kAwaitedPictures)) << kAwaitedPictures;
    const std::vector<Awaited> awaited = readAwaited(kAwaitedPictures);
    std::map<std::string, size_t> seen;
    for (const Awaited& a : awaited) {
        SCOPED_TRACE(kAwaitedPictures.string() + ":" + std::to_string(a.line) + " " + a.name);
        EXPECT_EQ(a.tag, "[art]");
        EXPECT_EQ(whereHeldPicture(a.name), "") << "the picture is there now: remove its line";
        const auto [first, fresh] = seen.emplace(a.name, a.line);
        EXPECT_TRUE(fresh) << "named before, on line " << first->second;
    }
}

TEST(AwaitedPictures, AHeldPictureIsFoundWhereverALookUpWouldTakeIt) {
    // The census's own reading of the folders, on files that are there.
    EXPECT_NE(whereHeldPicture("AchievementRowView.nib"), "");
    bool anyContentPicture = false;
    for (const auto& entry : fs::directory_iterator(kPictureContent)) {
        if (entry.path().extension() != ".png") continue;
        anyContentPicture = true;
        EXPECT_NE(whereHeldPicture(entry.path().filename().string()), "") << entry.path();
        EXPECT_NE(whereHeldPicture(entry.path().stem().string()), "") << entry.path();
        break;
    }
    EXPECT_TRUE(anyContentPicture) << kPictureContent;
}

}  // namespace
