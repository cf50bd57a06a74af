// The client's symbols drawn from the packaged fonts: each at one and two pixels a point and
// no flat box, and at the size of every interface file's view that shows it; the UI glyphs
// are the symbol font's shapes on their faces, the arrows and pointers pointing and the
// switches' knobs sitting as their names say; the camera frame leaves its picture open, the
// strikes the old price; the marks are the colour font's hearts, stars and checks; every
// badge, tag, attack button, avatar and guide picture the game names is there; the waiting
// panel's animations fill every frame the panel plays, each a picture of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/client/IconArt.h"
#include "apps/client/SymbolArt.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/StoreDialogs/OfferDialogs.h"
#include "vannic/framework/UIToolkit/ProcessingView.h"

namespace {

struct Rgba {
    int r, g, b, a;
    bool light() const { return a == 255 && std::min({r, g, b}) > 200; }
    bool dark() const { return a == 255 && std::max({r, g, b}) < 100; }
    bool red() const { return a == 255 && r > g + 80 && r > b + 80; }
};

// The pixel at (x, y), shares of the picture's width and height.
Rgba at(const PngPicture& picture, double x, double y) {
    const int px = std::min(picture.width - 1, static_cast<int>(x * picture.width));
    const int py = std::min(picture.height - 1, static_cast<int>(y * picture.height));
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(py) * picture.width + px) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// How many pixels of two pictures of one size differ by more than a faint shade.
int differing(const PngPicture& a, const PngPicture& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        n += most > 48;
    }
    return n;
}

class SymbolArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempDirectory;
        ASSERT_TRUE(folder_->valid());
        std::string error;
        ASSERT_TRUE(writeSymbolArt(folder_->path(), error)) << error;
        const std::vector<std::string> files = symbolArtFiles();
        files_ = new std::set<std::string>(files.begin(), files.end());
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete files_;
    }
    static PngPicture read(const std::string& name) {
        PngPicture picture;
        EXPECT_TRUE(readPng(*folder_ / name, picture)) << name;
        return picture;
    }
    static bool made(const std::string& name) { return files_->count(name) != 0; }

    static TempDirectory* folder_;
    static std::set<std::string>* files_;
};

TempDirectory* SymbolArt::folder_ = nullptr;
std::set<std::string>* SymbolArt::files_ = nullptr;

TEST_F(SymbolArt, EverySymbolIsDrawnAtBothScalesAndIsNoFlatBox) {
    ASSERT_FALSE(files_->empty());
    for (const std::string& name : *files_) {
        const PngPicture one = read(name), two = read(name.substr(0, name.rfind('.')) + "@2x.png");
        EXPECT_EQ(two.width, 2 * one.width) << name;
        EXPECT_EQ(two.height, 2 * one.height) << name;
        // Something is drawn, in more than one colour: a glyph on its face, or a glyph's own.
        int drawn = 0, lightest = 0, darkest = 255 * 3;
        for (size_t i = 0; i + 3 < two.rgba.size(); i += 4) {
            if (two.rgba[i + 3] < 200) continue;
            ++drawn;
            const int sum = two.rgba[i] + two.rgba[i + 1] + two.rgba[i + 2];
            lightest = std::max(lightest, sum);
            darkest = std::min(darkest, sum);
        }
        EXPECT_GT(drawn, two.width * two.height / 100) << name;
        EXPECT_GT(lightest - darkest, 150) << name << " is one flat colour";
    }
}

TEST_F(SymbolArt, TheButtonsGlyphsAreTheSymbolFontsShapesOnTheirFaces) {
    // A white cross on the red disc: its arms meet in the middle, with the face between them.
    const PngPicture close = read("close_button@2x.png");
    EXPECT_TRUE(at(close, 0.5, 0.5).light());
    EXPECT_TRUE(at(close, 0.36, 0.36).light());
    EXPECT_TRUE(at(close, 0.64, 0.64).light());
    EXPECT_TRUE(at(close, 0.5, 0.28).red());
    EXPECT_TRUE(at(close, 0.28, 0.5).red());
    // A dark chevron pointing left: its tip left of the middle, its arms above and below, and
    // the face inside it and around it.
    const PngPicture back = read("back_button@2x.png");
    EXPECT_TRUE(at(back, 0.36, 0.5).dark());
    EXPECT_TRUE(at(back, 0.5, 0.33).dark());
    EXPECT_TRUE(at(back, 0.48, 0.67).dark());
    for (const double x : {0.2, 0.5, 0.75}) EXPECT_FALSE(at(back, x, 0.5).dark()) << x;
    EXPECT_EQ(at(back, 0.02, 0.02).a, 0) << "a round face";
    // The check keeps to the left of the header button, whose title is in the middle.
    const PngPicture done = read("DoneBtn@2x.png");
    int leftInk = 0, middleInk = 0;
    for (int y = 0; y < done.height; ++y)
        for (int x = 0; x < done.width; ++x) {
            const bool ink = at(done, (x + 0.5) / done.width, (y + 0.5) / done.height).light();
            leftInk += ink && x < done.width * 0.3;
            middleInk += ink && x > done.width * 0.3 && x < done.width * 0.7;
        }
    EXPECT_GT(leftInk, done.height * 4);
    EXPECT_EQ(middleInk, 0);
}

TEST_F(SymbolArt, TheArrowsPointTheWayTheirNamesSay) {
    // An arrow's head is its broad end: its ink reaches far across it some way in from the
    // side it points to (a third for the buttons' glyphs, twice as far as the shaft's; a little
    // further for the pointers, whose long heads narrow from their necks past the middle, half
    // as far again), and only the shaft's does as far in from the other side. The buttons' arrows are drawn in dark or light ink on
    // their discs; the pointers are shapes of their own on nothing.
    enum Ink { Dark, Light, Opaque };
    enum Way { Left, Right, Down };
    const struct {
        const char* name;
        Way way;
        Ink ink;
        double depth = 0.36, broader = 2;
    } arrows[] = {{"left_arrow@2x.png", Left, Dark},
                  {"right_arrow@2x.png", Right, Dark},
                  {"new_quest_arrow@2x.png", Left, Light},
                  {"progress_quest_arrow@2x.png", Left, Dark},
                  {"name_link_arrow@2x.png", Right, Light},
                  {"quest_speaker_arrow_left@2x.png", Left, Opaque, 0.42, 1.5},
                  {"quest_speaker_arrow_right@2x.png", Right, Opaque, 0.42, 1.5},
                  {"silo_capacity_marker@2x.png", Left, Opaque, 0.42, 1.5},
                  {"stageevent_progress_arrow@2x.png", Down, Opaque, 0.42, 1.5}};
    for (const auto& arrow : arrows) {
        const PngPicture picture = read(arrow.name);
        const bool down = arrow.way == Down;
        // How far the ink reaches across the arrow at `along`, a share of its length.
        const auto reach = [&](double along) {
            const int across = down ? picture.width : picture.height;
            int first = across, last = -1;
            for (int i = 0; i < across; ++i) {
                const double share = (i + 0.5) / across;
                const Rgba here = down ? at(picture, share, along) : at(picture, along, share);
                const bool ink = arrow.ink == Dark ? here.dark() : arrow.ink == Light ? here.light() : here.a == 255;
                if (ink) first = std::min(first, i), last = std::max(last, i);
            }
            return last - first + 1;
        };
        const bool headFirst = arrow.way == Left;
        const int head = reach(headFirst ? arrow.depth : 1 - arrow.depth), shaft = reach(headFirst ? 1 - arrow.depth : arrow.depth);
        EXPECT_GT(shaft, 0) << arrow.name;
        EXPECT_GT(head, arrow.broader * shaft) << arrow.name;
    }
}

TEST_F(SymbolArt, TheSwitchesKnobSitsAtTheEndTheirStateSays) {
    const PngPicture on = read("btn_toggle_on@2x.png"), off = read("btn_toggle_off@2x.png");
    EXPECT_TRUE(at(on, 0.85, 0.5).light());
    EXPECT_TRUE(at(off, 0.15, 0.5).light());
    // The track at the other end: green when on, not when off.
    const Rgba onTrack = at(on, 0.15, 0.5), offTrack = at(off, 0.85, 0.5);
    EXPECT_TRUE(onTrack.a == 255 && onTrack.g > onTrack.r + 40 && onTrack.g > onTrack.b + 40);
    EXPECT_TRUE(offTrack.a == 255 && offTrack.g <= offTrack.r && !offTrack.light());
}

TEST_F(SymbolArt, TheCameraFrameLeavesThePictureItHoldsToShow) {
    // 252 x 172 points, over the screenshot's 240 x 160 six points inside.
    const PngPicture frame = read("camera_frame_overlay@2x.png");
    const auto point = [&](double x, double y) { return at(frame, x / 252, y / 172); };
    for (const auto& [x, y] : {std::pair{126.0, 86.0}, std::pair{12.0, 86.0}, std::pair{126.0, 12.0}, std::pair{236.0, 152.0}})
        EXPECT_EQ(point(x, y).a, 0) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{3.0, 86.0}, std::pair{126.0, 3.0}, std::pair{249.0, 86.0}, std::pair{126.0, 169.0}})
        EXPECT_EQ(point(x, y).a, 255) << x << ", " << y;
    // A dark photo corner holds each corner of the picture.
    for (const auto& [x, y] : {std::pair{9.0, 9.0}, std::pair{243.0, 9.0}, std::pair{9.0, 163.0}, std::pair{243.0, 163.0}})
        EXPECT_TRUE(point(x, y).dark()) << x << ", " << y;
}

TEST_F(SymbolArt, TheStrikesCrossTheOldPriceAndLeaveItToShow) {
    // The market tile's strike runs from the old price's lower left to its upper right, in red
    // edged in white, the corners it does not cross left clear for the figures.
    const PngPicture strike = read("sale_strikethrough@2x.png");
    for (const auto& [x, y] : {std::pair{0.5, 0.5}, std::pair{0.15, 0.76}, std::pair{0.85, 0.24}}) EXPECT_TRUE(at(strike, x, y).red()) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{0.1, 0.1}, std::pair{0.9, 0.9}, std::pair{0.3, 0.15}, std::pair{0.7, 0.85}})
        EXPECT_EQ(at(strike, x, y).a, 0) << x << ", " << y;
    // The sale dialog's slash is too low to slant: straight across, red along its middle.
    const PngPicture slash = read("price_slash@2x.png");
    for (const double x : {0.1, 0.5, 0.9}) EXPECT_TRUE(at(slash, x, 0.5).red()) << x;
}

TEST_F(SymbolArt, TheMarksAreTheirGlyphsInTheirOwnColours) {
    // The colour font's red heart, yellow star and green check box, at every size the files
    // show them: a text glyph or a missing variation selector would draw them otherwise.
    const auto yellow = [](const Rgba& c) { return c.a == 255 && c.r > 200 && c.g > 150 && c.b < 120; };
    const auto green = [](const Rgba& c) { return c.a == 255 && c.g > c.r + 40 && c.g > c.b + 40; };
    for (const char* name : {"heart_14@2x.png", "heart_36@2x.png"}) EXPECT_TRUE(at(read(name), 0.5, 0.55).red()) << name;
    for (const char* name : {"star_14@2x.png", "star_22@2x.png", "star_36@2x.png"}) EXPECT_TRUE(yellow(at(read(name), 0.5, 0.55))) << name;
    // The check box is green below the white check that crosses its middle.
    for (const char* name : {"check_18@2x.png", "check_24@2x.png", "check_30@2x.png", "check_40@2x.png"}) {
        const PngPicture check = read(name);
        EXPECT_TRUE(green(at(check, 0.5, 0.85))) << name;
        int white = 0;
        for (int x = 0; x < check.width; ++x) white += at(check, (x + 0.5) / check.width, 0.5).light();
        EXPECT_GT(white, 0) << name;
    }
    // The album's empty star, under a filled one until its form is reached: pale inside a dark
    // outline, never the filled star's yellow.
    const PngPicture empty = read("star_empty_22@2x.png");
    const Rgba middle = at(empty, 0.5, 0.55);
    EXPECT_TRUE(middle.a == 255 && !yellow(middle) && std::min({middle.r, middle.g, middle.b}) > 140);
    int outline = 0;
    for (int y = 0; y < empty.height; ++y) {
        const Rgba here = at(empty, 0.5, (y + 0.5) / empty.height);
        outline += here.a == 255 && here.r + here.g + here.b < middle.r + middle.g + middle.b - 150;
    }
    EXPECT_GT(outline, 0) << "no outline down its middle";
}

TEST_F(SymbolArt, EachSymbolAnInterfaceFileNamesIsDrawnAtTheSizeOfTheViewShowingIt) {
    // The shop's pointer shows at 30 points on the item information dialogs and at 40 on the
    // shop page: it is drawn at the larger. The spin wheel lays the stage event's first two
    // sparkle frames larger and smaller over its wheel, bursts grown from the 200-point view
    // the stage event plays them in.
    // The keeper choice's buttons (100 x 90) show each avatar's picture at the profile's 80
    // points in their middle. The first guide stands in the dialogs' guide views (70 x 110)
    // and in the connection error's smaller one (60 x 80). The picker's frame is 292 points wide
    // on the wider phones and 252 on the 480x320 one, drawn at the larger.
    const std::set<std::string> severalSizes = {"left_arrow.png",        "stageevent_sparkle_1.png", "stageevent_sparkle_2.png",
                                                "guide_01_popup.png",    "creature_select_frame.png",
                                                "avatar_female_1.png",   "avatar_female_2.png",      "avatar_female_3.png",
                                                "avatar_female_4.png",   "avatar_female_5.png",      "avatar_female_6.png"};
    const std::regex frame(R"re(<rect key="frame"[^>]*width="([0-9.]+)" height="([0-9.]+)")re"), image(R"re(<image key="image" name="([^"]+)")re");
    int shown = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LUMORA_SOURCE_DIR "/vannic")) {
        if (entry.path().extension() != ".nib") continue;
        std::ifstream in(entry.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        // Each object's own part of the file: up to its first child object or its end.
        for (size_t start = text.find("<object "); start != std::string::npos; start = text.find("<object ", start + 1)) {
            const std::string own = text.substr(start, std::min(text.find("<object ", start + 1), text.find("</object>", start)) - start);
            std::smatch size;
            if (!std::regex_search(own, size, frame)) continue;
            for (auto named = std::sregex_iterator(own.begin(), own.end(), image); named != std::sregex_iterator(); ++named) {
                const std::string name = (*named)[1].str();
                if (!made(name) || severalSizes.count(name)) continue;
                ++shown;
                const PngPicture picture = read(name);
                EXPECT_EQ(picture.width, std::stoi(size[1].str())) << name << " in " << entry.path().filename().string();
                EXPECT_EQ(picture.height, std::stoi(size[2].str())) << name << " in " << entry.path().filename().string();
            }
        }
    }
    EXPECT_GT(shown, 0);
}

TEST_F(SymbolArt, TheAttackButtonsLeaveTheMiddleToTheTraitsName) {
    for (const char* name : {"btn_combat_attackSpecial_trait_leaf@2x.png", "btn_combat_attackSpecial_trait_flame@2x.png"}) {
        const PngPicture button = read(name);
        const Rgba face = at(button, 0.5, 0.5);
        for (const double x : {0.3, 0.4, 0.6, 0.7})
            for (const double y : {0.4, 0.5, 0.6}) {
                const Rgba here = at(button, x, y);
                EXPECT_TRUE(here.r == face.r && here.g == face.g && here.b == face.b && here.a == 255) << name << " at " << x << ", " << y;
            }
        // The trait's coloured sign in the top left and bottom right corners.
        int topLeft = 0, bottomRight = 0;
        for (int y = 0; y < button.height; ++y)
            for (int x = 0; x < button.width; ++x) {
                const double sx = (x + 0.5) / button.width, sy = (y + 0.5) / button.height;
                const Rgba here = at(button, sx, sy);
                const bool sign = std::max({std::abs(here.r - face.r), std::abs(here.g - face.g), std::abs(here.b - face.b)}) > 60;
                topLeft += sign && sx < 0.3 && sy < 0.5;
                bottomRight += sign && sx > 0.7 && sy > 0.5;
            }
        EXPECT_GT(topLeft, button.width * button.height / 50) << name;
        EXPECT_GT(bottomRight, button.width * button.height / 50) << name;
    }
}

TEST_F(SymbolArt, EveryBadgeTagAndAttackButtonTheGameNamesIsMade) {
    // Any rarity a crate result carries.
    for (int rarity = -2; rarity <= 7; ++rarity) EXPECT_TRUE(made(CrateResultView::rarityBadge(rarity).str())) << rarity;
    // Any whole discount of a sale notice, among them the sample world's.
    const Value sale = JsonParser::parseFromFile(LUMORA_SOURCE_DIR "/apps/devserver/world/additions/saleNotice.json", false);
    const auto* notices = sale.ptr<Dictionary>() ? sale.ptr<Dictionary>()->objectForKey("mandatoryNotices").ptr<Array>() : nullptr;
    ASSERT_TRUE(notices && notices->count() > 0);
    const auto* notice = notices->objectAtIndex(0).ptr<Dictionary>();
    ASSERT_TRUE(notice);
    const int worldDiscount = notice->intForKey("discount");
    EXPECT_TRUE(made("dialog_sale_tag_" + std::to_string(worldDiscount) + ".png")) << worldDiscount;
    for (int discount = 1; discount <= 99; ++discount) EXPECT_TRUE(made("dialog_sale_tag_" + std::to_string(discount) + ".png")) << discount;
    // The special attack of each trait the sample world's fights know, by its particle prefix.
    const Value data = JsonParser::parseFromFile(LUMORA_SOURCE_DIR "/apps/devserver/world/gameData.json", false);
    const auto* constants = data.ptr<Dictionary>() ? data.ptr<Dictionary>()->objectForKey("appConstants").ptr<Dictionary>() : nullptr;
    const auto* prefixes = constants ? constants->objectForKey("fightingColorToParticlePrefixMap").ptr<Dictionary>() : nullptr;
    ASSERT_TRUE(prefixes && prefixes->count() > 0);
    const Ref<Array> traits = prefixes->allKeys();  // kept: a loop over a temporary's array would outlive it
    for (const Value& trait : *traits) {
        const std::string prefix = prefixes->stringForKey(trait.stringValue()).str();
        EXPECT_TRUE(made("btn_combat_attackSpecial_trait_" + prefix + ".png")) << prefix;
    }
    // The shop banner's three stamps.
    for (const char* stamp : {"new", "sale", "limited"}) EXPECT_TRUE(made(std::string("offer_valuepack_") + stamp + "_tag.png")) << stamp;
}

TEST_F(SymbolArt, EveryAvatarAndGuidePictureTheGameNamesIsMade) {
    // The selected look of each avatar the social lists show a thumbnail of, by the name the
    // game gives it.
    int avatars = 0;
    const std::regex thumbnail(R"(avatar_([a-z]+)_(\d+)_thumb\.png)");
    for (const std::string& thumb : iconArtFiles()) {
        std::smatch parts;
        if (!std::regex_match(thumb, parts, thumbnail)) continue;
        ++avatars;
        const std::string avatar = "{\"gender\":\"" + parts[1].str() + "\",\"index\":" + parts[2].str() + "}";
        EXPECT_TRUE(made(ImageUtil::avatarProfileImageWithAvatarSelected(avatar).str())) << avatar;
    }
    EXPECT_GT(avatars, 0);
    // The pictures of a player of no known avatar, and of the guide that stands for them.
    for (const String& name : {ImageUtil::avatarProfileImageWithAvatarSelected(String()), ImageUtil::avatarIndexImageNameWithAvatar(String()),
                               ImageUtil::avatarPopUpGuideImageWithAvatar(String(), 1), ImageUtil::avatarThumbnailGuideImageWithAvatar(String(), 1)})
        EXPECT_TRUE(made(name.str())) << name.str();
}

TEST_F(SymbolArt, EachWaitingAnimationFillsEveryFrameThePanelPlaysEachItsOwnPicture) {
    for (const char* stem : {"processing", "mine_process", "travel", "vurira_travel"}) {
        std::vector<PngPicture> frames;
        for (int i = 1; i <= ProcessingView::kMaxFrames + 1; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s_animation_%02d.png", stem, i);
            EXPECT_EQ(made(name), i <= ProcessingView::kMaxFrames) << name;
            if (made(name)) frames.push_back(read(name));
        }
        for (size_t i = 0; i < frames.size(); ++i)
            for (size_t j = i + 1; j < frames.size(); ++j)
                EXPECT_GT(differing(frames[i], frames[j]), frames[i].width * frames[i].height / 100) << stem << " frames " << i + 1 << " and " << j + 1;
    }
}

TEST_F(SymbolArt, TheGrandPrizesSparklesRunFromTheFirstFrameEachUnlikeTheOneBefore) {
    std::vector<PngPicture> frames;
    for (int i = 1; made("stageevent_sparkle_" + std::to_string(i) + ".png"); ++i)
        frames.push_back(read("stageevent_sparkle_" + std::to_string(i) + ".png"));
    ASSERT_GE(frames.size(), 4u);
    int sparkleFiles = 0;
    for (const std::string& name : *files_) sparkleFiles += name.rfind("stageevent_sparkle_", 0) == 0;
    EXPECT_EQ(static_cast<size_t>(sparkleFiles), frames.size()) << "a frame after a gap would never play";
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_GT(differing(frames[i], frames[(i + 1) % frames.size()]), 100) << "frames " << i + 1 << " and the next";
}

}  // namespace
