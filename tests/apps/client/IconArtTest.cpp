// The icons drawn from the packaged colour icon font: each at one and two pixels a point, and
// drawn in the colours its glyph has (a gold coin, a blue gem), not flat grey, but for a
// disabled control's, which is its enabled twin in greys, and a mask's, a shade with a badge;
// and every picture name the game forms from its menu file and the sample world's records has
// its icon.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "apps/client/IconArt.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/TempDirectory.h"

namespace {

struct Ink {
    int opaque = 0;             // pixels fully drawn
    int shaded = 0;             // pixels drawn see-through
    double r = 0, g = 0, b = 0;  // the opaque ones' mean colour
};

Ink inkOf(const PngPicture& picture) {
    Ink ink;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        if (picture.rgba[i + 3] > 0 && picture.rgba[i + 3] < 255) ++ink.shaded;
        if (picture.rgba[i + 3] != 255) continue;
        ++ink.opaque;
        ink.r += picture.rgba[i];
        ink.g += picture.rgba[i + 1];
        ink.b += picture.rgba[i + 2];
    }
    if (ink.opaque > 0) {
        ink.r /= ink.opaque;
        ink.g /= ink.opaque;
        ink.b /= ink.opaque;
    }
    return ink;
}

TEST(IconArt, EveryIconIsDrawnAtBothScalesInItsGlyphsColours) {
    TempDirectory folder;
    ASSERT_TRUE(folder.valid());
    std::string error;
    ASSERT_TRUE(writeIconArt(folder.path(), error)) << error;
    for (const std::string& name : iconArtFiles()) {
        const std::string base = name.substr(0, name.rfind('.'));
        PngPicture one, two;
        ASSERT_TRUE(readPng(folder / name, one)) << name;
        ASSERT_TRUE(readPng(folder / (base + "@2x.png"), two)) << name;
        EXPECT_EQ(two.width, 2 * one.width) << name;
        EXPECT_EQ(two.height, 2 * one.height) << name;
        // A good part of the square is the glyph (a droplet or a star fills a fifth), and it
        // has colour; a disabled control's has none, and is drawn where its twin is. A mask
        // laid over a button shades most of it and lets it show through, but for its badge.
        const Ink ink = inkOf(two);
        const double spread = std::max({ink.r, ink.g, ink.b}) - std::min({ink.r, ink.g, ink.b});
        if (base.size() > 5 && base.compare(base.size() - 5, 5, "_mask") == 0) {
            EXPECT_GT(ink.shaded, two.width * two.height / 2) << name << " hides what it lies over";
            EXPECT_GT(ink.opaque, two.width * two.height / 40) << name << " has no badge";
            EXPECT_LT(ink.opaque, two.width * two.height / 4) << name << " hides what it lies over";
            EXPECT_GT(spread, 40) << name << "'s badge is grey";
            continue;
        }
        EXPECT_GT(ink.opaque, two.width * two.height / 5) << name;
        const size_t disabled = base.rfind("_disabled");
        if (disabled == std::string::npos) {
            EXPECT_GT(spread, 40) << name << " is grey";
            continue;
        }
        EXPECT_LT(spread, 2) << name << " is not grey";
        PngPicture twin;
        ASSERT_TRUE(readPng(folder / (base.substr(0, disabled) + "@2x.png"), twin)) << name << " has no enabled twin";
        EXPECT_EQ(inkOf(twin).opaque, ink.opaque) << name;
    }
    PngPicture coin, gem;
    ASSERT_TRUE(readPng(folder / "coins_xsmall@2x.png", coin));
    ASSERT_TRUE(readPng(folder / "gem_xsmall@2x.png", gem));
    const Ink gold = inkOf(coin), blue = inkOf(gem);
    EXPECT_GT(gold.r, gold.b + 60) << "the coin is gold";
    EXPECT_GT(gold.g, gold.b + 30) << "the coin is gold";
    EXPECT_GT(blue.b, blue.r + 30) << "the gem is blue";
}

// The names as the client forms them: the bottom bar's menu file's images, each market
// category's "all" tab ("category%ld-0_button.png", "..._selected.png"), each storage tab
// ("storage_category_%d_%d_button.png", "..._selected.png") and each gift category's tab
// ("category%d_button.png", "..._selected.png") in the sample world's files.
TEST(IconArt, EveryPictureTheGameNamesFromItsFilesIsDrawn) {
    namespace fs = std::filesystem;
    const fs::path source(LUMORA_SOURCE_DIR);
    auto parse = [](const fs::path& path) { return JsonParser::parseFromFile(String(path.string()), false).as<Dictionary>(); };
    std::vector<std::string> asked;
    const Ref<Dictionary> menuFile = parse(source / "vannic/lumora/GameScreen/resources/contextMenu.json");
    ASSERT_TRUE(menuFile);
    const Ref<Dictionary> menus = menuFile->objectForKey("menus").as<Dictionary>();
    ASSERT_TRUE(menus);
    for (const Dictionary::Entry& menu : *menus) {
        const Ref<Array> items = menu.value.as<Array>();
        ASSERT_TRUE(items) << menu.key.stringValue().str();
        for (const Value& item : *items) asked.push_back(item.as<Dictionary>()->stringForKey("image").str());
    }
    const fs::path world = source / "apps/devserver/world";
    const Ref<Dictionary> gameData = parse(world / "gameData.json");
    ASSERT_TRUE(gameData);
    const Ref<Dictionary> slots = gameData->objectForKey("categorySlots").as<Dictionary>();
    ASSERT_TRUE(slots && slots->count() > 0);
    for (const Dictionary::Entry& slot : *slots)
        for (const char* state : {"", "_selected"}) asked.push_back("category" + slot.key.stringValue().str() + "-0_button" + state + ".png");
    // Each board version's storage tabs, "CATEGORY-SUBCATEGORY", after the "all items" tab.
    const Ref<Dictionary> constants = gameData->objectForKey("appConstants").as<Dictionary>();
    const Ref<Dictionary> storage = constants ? constants->objectForKey("storageCategories").as<Dictionary>() : Ref<Dictionary>();
    ASSERT_TRUE(storage && storage->count() > 0);
    for (const char* state : {"", "_selected"}) asked.push_back(std::string("shop_category0") + state + ".png");
    for (const Dictionary::Entry& version : *storage) {
        const Ref<Dictionary> tabs = version.value.as<Dictionary>();
        ASSERT_TRUE(tabs) << "board version " << version.key.stringValue().str();
        for (const Dictionary::Entry& tab : *tabs) {
            std::string entry = tab.value.stringValue().str();
            std::replace(entry.begin(), entry.end(), '-', '_');
            for (const char* state : {"", "_selected"}) asked.push_back("storage_category_" + entry + "_button" + state + ".png");
        }
    }
    std::vector<fs::path> worldFiles{world / "gameData.json"};
    for (const fs::directory_entry& entry : fs::directory_iterator(world / "additions"))
        if (entry.path().extension() == ".json") worldFiles.push_back(entry.path());
    size_t giftCategories = 0;
    for (const fs::path& file : worldFiles) {
        const Ref<Dictionary> records = parse(file);
        ASSERT_TRUE(records) << file;
        const Ref<Array> categories = records->objectForKey("giftCategories").as<Array>();
        for (size_t i = 0; categories && i < categories->count(); ++i, ++giftCategories)
            for (const char* state : {"", "_selected"})
                asked.push_back("category" + std::to_string(categories->intAtIndex(i)) + "_button" + state + ".png");
    }
    EXPECT_GT(giftCategories, 0u) << "the world's gift pages have no categories to look at";
    const std::vector<std::string> files = iconArtFiles();
    const std::set<std::string> drawn(files.begin(), files.end());
    for (const std::string& name : asked) EXPECT_EQ(drawn.count(name), 1u) << name << " is not drawn";
}

}  // namespace
