// The sample world's item, creature, element and collection pictures: every item record but the
// plowed land names one, every one its records make the client ask for, or the client names
// itself, is served from world/content, the pictures table draws each and no other, and the
// served files are the table's drawings at two pixels a point, read back with libpng; the
// naming rules on a small world of their own; the category icons and button face drawn to fill
// their controls' frames.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "apps/devserver/SampleArt.h"
#include "apps/devserver/WorldPictures.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/TempDirectory.h"

namespace {

const std::string kWorld = LUMORA_SOURCE_DIR "/apps/devserver/world";

std::vector<WorldPicture> table() {
    std::vector<WorldPicture> rows;
    std::string error;
    EXPECT_TRUE(readPictureTable(kWorld + "/pictures.tsv", rows, error)) << error;
    return rows;
}

TEST(WorldPictures, EveryPictureTheRecordsAskForIsServedAndEveryRowOfTheTableIsAskedFor) {
    std::set<std::string> asked;
    std::string error;
    ASSERT_TRUE(picturesTheWorldAsksFor(kWorld, asked, error)) << error;
    // Each currency's thumbnail, whether or not a record costs or pays that currency.
    asked.insert(picturesTheClientNames().begin(), picturesTheClientNames().end());
    // Some the client's journeys logged or the picture census found missing before the
    // pictures were made, one of each rule.
    for (const char* name : {"stone_path.png", "meadow_sprite-0.png", "hud_button_creature_7001_1.png", "type_icon_Ember.png",
                             "crystal_lamp-shadow.png", "collection_items.png", "collection_reward2-finished.png", "copper_gear.png",
                             "thumb21070.png", "thumb21071.png", "thumb21072.png"})
        EXPECT_TRUE(asked.count(name)) << name;
    for (const std::string& name : asked) {
        EXPECT_EQ(name.find("(null)"), std::string::npos) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(kWorld + "/content/" + name)) << name << ": add its row to pictures.tsv";
    }
    std::set<std::string> drawn;
    for (const WorldPicture& row : table()) {
        drawn.insert(row.picture.fileName);
        EXPECT_TRUE(asked.count(row.picture.fileName)) << row.picture.fileName << ": neither a record nor the client asks for it";
    }
    for (const std::string& name : asked) EXPECT_TRUE(drawn.count(name)) << name << " has no row in pictures.tsv";
}

// The pixel at (x, y) as shares of the picture's side.
const uint8_t* at(const PngPicture& picture, double x, double y) {
    const int column = static_cast<int>(x * picture.width), row = static_cast<int>(y * picture.height);
    return picture.rgba.data() + (static_cast<size_t>(row) * picture.width + column) * 4;
}

TEST(WorldPictures, EachServedPictureIsTheTablesDrawingAtTwoPixelsAPointOverItsFace) {
    TempDirectory fresh;
    ASSERT_TRUE(fresh.valid());
    const std::vector<WorldPicture> rows = table();
    ASSERT_FALSE(rows.empty());
    std::string error;
    ASSERT_TRUE(writeWorldPictures(rows, fresh.path(), error)) << error;
    for (const WorldPicture& row : rows) {
        const std::string& name = row.picture.fileName;
        PngPicture served, drawn;
        ASSERT_TRUE(readPng(kWorld + "/content/" + name, served)) << name;
        ASSERT_TRUE(readPng(fresh / name, drawn)) << name;
        EXPECT_EQ(served.width, 2 * row.picture.width) << name;
        EXPECT_EQ(served.height, 2 * row.picture.height) << name;
        EXPECT_TRUE(served.rgba == drawn.rgba) << name << ": run scripts/make-sample-art";

        // Clear corners around every face.
        EXPECT_EQ(at(served, 0, 0)[3], 0) << name;
        if (row.face == "shadow") {
            // Dark and see-through in the middle, nothing drawn over it.
            const uint8_t* middle = at(served, 0.5, 0.5);
            EXPECT_GT(middle[3], 80) << name;
            EXPECT_LT(middle[3], 200) << name;
            EXPECT_LT(middle[0] + middle[1] + middle[2], 3 * 80) << name;
        } else if (row.face == "bare") {
            size_t opaque = 0;
            for (size_t i = 3; i < served.rgba.size(); i += 4) opaque += served.rgba[i] == 255;
            EXPECT_GT(opaque, served.rgba.size() / 4 / 12) << name << ": the glyph fills a twelfth at least (sparkles do a tenth)";
        } else {
            // The plate between its rim and the glyph, on the left of the middle row.
            const art::Rgb plate = row.face == "plate" ? art::palette::kPlate : art::palette::kReadyPlate;
            const uint8_t* p = at(served, 0.1, 0.5);
            EXPECT_NEAR(p[0], plate.r * 255, 1) << name;
            EXPECT_NEAR(p[1], plate.g * 255, 1) << name;
            EXPECT_NEAR(p[2], plate.b * 255, 1) << name;
        }
    }
}

bool near(const uint8_t* pixel, art::Rgb colour) {
    return std::abs(pixel[0] - colour.r * 255) <= 1 && std::abs(pixel[1] - colour.g * 255) <= 1 && std::abs(pixel[2] - colour.b * 255) <= 1 &&
           pixel[3] == 255;
}

TEST(WorldPictures, TheFramePicturesAreTheirDrawingsAtTheirControlsSizes) {
    TempDirectory fresh;
    ASSERT_TRUE(fresh.valid());
    std::string error;
    ASSERT_TRUE(writeFramePictures(fresh.path(), error)) << error;
    const struct {
        const char* name;
        int width, height;  // in pixels
    } sizes[] = {{"category_creatures.png", 290, 248}, {"category_decorations.png", 290, 248}, {"category_buildings.png", 290, 248},
                 {"category_habitats.png", 290, 248},  {"category_ornaments.png", 290, 248},   {"button_bg_blue.png", 31, 21},
                 {"notice_market.png", 88, 88},        {"notice_festival.png", 88, 88},        {"notice_world_event.png", 88, 88},
                 {"notice_wheel.png", 88, 88},         {"subcategory_meadow.png", 120, 48},    {"subcategory_ember.png", 120, 48},
                 {"subcategory_workshops.png", 120, 48}, {"subcategory_gardens.png", 120, 48}, {"subshop_meadow.png", 128, 88},
                 {"subshop_ember.png", 128, 88},       {"subshop_workshops.png", 128, 88},     {"subshop_gardens.png", 128, 88},
                 {"subcategory_meadow_selected.png", 120, 48}, {"subcategory_ember_selected.png", 120, 48},
                 {"subcategory_workshops_selected.png", 120, 48}, {"subcategory_gardens_selected.png", 120, 48},
                 {"subshop_meadow_selected.png", 128, 88}, {"subshop_ember_selected.png", 128, 88},
                 {"subshop_workshops_selected.png", 128, 88}, {"subshop_gardens_selected.png", 128, 88},
                 {"shop_category_creatures.png", 144, 116}, {"shop_category_creatures_selected.png", 144, 116},
                 {"shop_category_decorations.png", 144, 116}, {"shop_category_decorations_selected.png", 144, 116},
                 {"shop_category_buildings.png", 144, 116}, {"shop_category_buildings_selected.png", 144, 116},
                 {"shop_category_habitats.png", 144, 116}, {"shop_category_habitats_selected.png", 144, 116},
                 {"shop_category_ornaments.png", 144, 116}, {"shop_category_ornaments_selected.png", 144, 116}};
    ASSERT_EQ(framePictures().size(), std::size(sizes));
    for (const auto& size : sizes) {
        PngPicture served, drawn;
        ASSERT_TRUE(readPng(kWorld + "/content/" + size.name, served)) << size.name;
        ASSERT_TRUE(readPng(fresh / size.name, drawn)) << size.name;
        EXPECT_EQ(served.width, size.width) << size.name;
        EXPECT_EQ(served.height, size.height) << size.name;
        EXPECT_TRUE(served.rgba == drawn.rgba) << size.name << ": run scripts/make-sample-art";
        EXPECT_EQ(at(served, 0, 0)[3], 0) << size.name << ": rounded corners";
        if (std::string(size.name) == "button_bg_blue.png") {
            EXPECT_TRUE(near(at(served, 0.5, 0.7), art::palette::kBlue)) << "the face below its gloss";
            continue;
        }
        if (std::string(size.name).rfind("sub", 0) == 0 || std::string(size.name).rfind("shop_category", 0) == 0) {
            // The chosen tab is green.
            const art::Rgb face = std::string(size.name).find("_selected") == std::string::npos ? art::palette::kBlue : art::palette::kReadyPlate;
            EXPECT_TRUE(near(at(served, 0.08, 0.5), face)) << size.name << ": the tab beside the glyph";
            // The shop's category tabs hold their glyph above their title.
            const double glyphY = std::string(size.name).rfind("shop_category", 0) == 0 ? 0.3 : 0.5;
            EXPECT_FALSE(near(at(served, 0.5, glyphY), face)) << size.name << ": the glyph in the middle";
            continue;
        }
        if (std::string(size.name).rfind("notice_", 0) == 0) {
            EXPECT_TRUE(near(at(served, 0.1, 0.5), art::palette::kPlate)) << size.name << ": the plate beside the glyph";
            EXPECT_FALSE(near(at(served, 0.5, 0.5), art::palette::kPlate)) << size.name << ": the glyph in the middle";
            continue;
        }
        // The title's room along the foot is the bare card; above it the glyph.
        size_t card = 0, band = 0, glyph = 0;
        for (int y = 0; y < served.height; ++y)
            for (int x = served.width / 10; x < served.width * 9 / 10; ++x) {
                const uint8_t* p = served.rgba.data() + (static_cast<size_t>(y) * served.width + x) * 4;
                const bool inBand = y >= served.height * 0.78 && y < served.height * 0.92;
                band += inBand;
                card += inBand && near(p, art::palette::kPanel);
                glyph += y < served.height * 0.72 && !near(p, art::palette::kPanel);
            }
        EXPECT_EQ(card, band) << size.name << ": the title's room";
        EXPECT_GT(glyph, band / 2) << size.name << ": the glyph above it";
    }
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// A world whose records use each rule once, with what the client's own code makes of them:
// Item::getAdultImagePath and getShadowImagePath, the album's listing, the world event rows'
// locked tiers, the collections' marks, Citizen::hudImageName, the craft and collect pages, the
// cave's evolving creature (a secondary item elsewhere, the lamp's, asks for no stage).
TEST(WorldPictures, TheRecordsNameThePicturesAsTheClientDoes) {
    TempDirectory world;
    ASSERT_TRUE(world.valid());
    writeFile(world / "gameData.json", R"({
      "items": {
        "10": {"imagePath": "lamp.png", "category": 2},
        "11": {"imagePath": "bench.png", "category": 5},
        "12": {"imagePath": "pup.png", "category": 1, "boardVersion": 1, "types": ["Moss"]},
        "13": {"imagePath": "lucky.png", "category": 1, "boardVersion": 1, "flags": 4},
        "14": {"imagePath": "far.png", "category": 1, "boardVersion": 2},
        "15": {"name": "Food Basket", "rewardType": 19},
        "16": {"imagePath": "cave.png", "category": 3, "subcategory": 7}},
      "board": {"serializedCitizens": "[{'id':1,'itemId':12,'currentCellId':2},{'id':2,'itemId':14}]",
                "serializedCells": "1#0,0,10,1,0,14,1;2#600,840,16,1,0,12,0"},
      "crafts": {"1": {"recipe": {"favorCost": 3, "thumbnail": "recipe.png"}}},
      "appConstants": {"wedgesData": [{"name": "coins"}, {"itemId": 10}]}})");
    writeFile(world / "additions/event.json", R"({
      "activeWorldEvent": {"userRewards": [{"10": 1}, {"12": 1}], "communityRewards": [{"11": 2}]},
      "appConstants": {"collectionQuests": [21], "collectionImage": "pieces.png"},
      "quests": {"21": {"icon": "mark.png", "rewardImageName": "prize.png"}, "22": {"icon": "other.png"}, "23": {"icon": ""}}})");
    std::set<std::string> names;
    std::string error;
    ASSERT_TRUE(picturesTheWorldAsksFor(world.path(), names, error)) << error;
    EXPECT_EQ(names, (std::set<std::string>{"lamp.png", "bench.png", "bench-shadow.png", "pup.png", "pup-0.png", "pup-2.png", "pup-3.png",
                                            "cave.png",
                                            "pup-3-shadow.png", "lucky.png", "far.png", "type_icon_Moss.png", "type_icon_coins.png",
                                            "hud_button_creature_12_1.png", "hud_button_creature_14_1.png", "thumb21071.png",
                                            "thumb21072.png", "recipe.png", "pieces.png", "mark.png", "mark-finished.png", "prize.png",
                                            "other.png"}));

    // Form change levels would move a citizen past stage 1, which the rules do not follow.
    writeFile(world / "additions/stages.json", R"({"appConstants": {"formChangeLevels": [3, 6]}})");
    EXPECT_FALSE(picturesTheWorldAsksFor(world.path(), names, error));
    EXPECT_NE(error.find("form change levels"), std::string::npos) << error;
}

// Every item record a card, list or dialog shows names its picture, which the test above finds
// served; the plowed land alone shows nowhere.
TEST(WorldPictures, EveryItemRecordButThePlowedLandNamesItsPicture) {
    std::vector<std::string> unpictured;
    std::string error;
    ASSERT_TRUE(itemsWithoutPictures(kWorld, unpictured, error)) << error;
    EXPECT_TRUE(unpictured.empty()) << ::testing::PrintToString(unpictured) << ": give each an imagePath and its row in pictures.tsv";
}

// A record of no category that is no pack is the one exempt; a pack needs its picture for its
// market tile; an addition's record changes the game data's record of its id, so only a record
// of its own needs one.
TEST(WorldPictures, ARecordWithoutAPictureIsNamedByItsFileIdAndName) {
    TempDirectory world;
    ASSERT_TRUE(world.valid());
    writeFile(world / "gameData.json", R"({"items": {
        "2": {"name": "Plowed Land"},
        "10": {"name": "Lamp", "imagePath": "lamp.png", "category": 2},
        "11": {"name": "Pup", "category": 1},
        "12": {"name": "Pack", "info": {"pack": {"cash": 5}}},
        "13": {"name": "Crate", "info": {"crate": {}}}}})");
    writeFile(world / "additions/lamp.json", R"({"items": {"10": {"category": 5}, "14": {"name": "Bell", "category": 2}}})");
    std::vector<std::string> unpictured;
    std::string error;
    ASSERT_TRUE(itemsWithoutPictures(world.path(), unpictured, error)) << error;
    EXPECT_EQ(unpictured, (std::vector<std::string>{"gameData.json: 11 Pup", "gameData.json: 12 Pack", "lamp.json: 14 Bell"}));
}

TEST(WorldPictures, ATableRowThatIsNotNameGlyphFaceAndPointsIsRefusedWithItsLine) {
    const struct {
        const char* rows;
        const char* line;  // where the table is wrong, after its comment and blank line
        const char* why;
    } cases[] = {
        {"lamp.png\tU+1FA94\tbare", ":3:", "a field short"},
        {"lamp.png\t1FA94\tbare\t40", ":3:", "a glyph not in code points"},
        {"lamp.png\t-\tbare\t40", ":3:", "no glyph over a bare face"},
        {"lamp-shadow.png\tU+1FA94\tshadow\t40", ":3:", "a glyph on a shadow"},
        {"lamp.png\tU+1FA94\tfelt\t40", ":3:", "no such face"},
        {"lamp.png\tU+1FA94\tbare\t4O", ":3:", "a size that is no number"},
        {"lamp.jpg\tU+1FA94\tbare\t40", ":3:", "no PNG"},
        {"lamp.png\tU+1FA94\tbare\t40\t# lamp\nlamp.png\tU+1FA94\tplate\t40", ":4:", "the same name twice"},
    };
    TempDirectory folder;
    ASSERT_TRUE(folder.valid());
    for (const auto& wrong : cases) {
        writeFile(folder / "pictures.tsv", std::string("# a comment\n\n") + wrong.rows + "\n");
        std::vector<WorldPicture> read;
        std::string error;
        EXPECT_FALSE(readPictureTable(folder / "pictures.tsv", read, error)) << wrong.why;
        EXPECT_NE(error.find(std::string("pictures.tsv") + wrong.line), std::string::npos) << wrong.why << ": " << error;
    }
}

}  // namespace
