// The pictures the client still misses (awaited-pictures.txt, which the journeys read): each
// line names a picture that neither the built client's bundle nor the sample world's content
// holds yet, once, so the list only shrinks as pictures are made.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/census/AwaitedList.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAwaitedPictures = fs::path(LUMORA_SOURCE_DIR) / "tests/census/awaited-pictures.txt";
const fs::path kPictureBundle = fs::path(LUMORA_BINARY_DIR) / "apps/client/resources";
const fs::path kPictureContent = fs::path(LUMORA_SOURCE_DIR) / "apps/devserver/world/content";

// The files a look-up of the name takes: the name, a bare name as a PNG or JPEG, and each
// of those at two pixels a point.
std::vector<std::string> pictureFilesOf(const std::string& name) {
    std::vector<std::string> names{name};
    if (name.find('.') == std::string::npos) names.insert(names.end(), {name + ".png", name + ".jpg"});
    std::vector<std::string> files;
    for (const std::string& n : names) {
        files.push_back(n);
        const size_t dot = n.rfind('.');
        files.push_back(dot == std::string::npos ? n + "@2x" : n.substr(0, dot) + "@2x" + n.substr(dot));
    }
    return files;
}

// Where a file of the name lies in the bundle (beside its language folders) or the content;
// empty when nowhere.
std::string whereHeldPicture(const std::string& name) {
    for (const std::string& file : pictureFilesOf(name)) {
        for (const fs::path& folder : {kPictureBundle, kPictureBundle / "en.lproj", kPictureBundle / "Base.lproj", kPictureContent})
            if (fs::exists(folder / file)) return (folder / file).string();
    }
    return {};
}

TEST(AwaitedPictures, EveryLineNamesAPictureStillMissingOnce) {
    ASSERT_TRUE(fs::is_directory(kPictureBundle)) << kPictureBundle;
    ASSERT_TRUE(fs::is_directory(kPictureContent)) << kPictureContent;
    const std::vector<Awaited> awaited = readAwaited(kAwaitedPictures);
    ASSERT_FALSE(awaited.empty()) << kAwaitedPictures;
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
