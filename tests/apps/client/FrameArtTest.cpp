// The client's frames: each at one and two pixels a point, at the size of the view its
// interface file shows it in, and drawn, not flat: panels rimmed darker than their bodies
// and titled in a band, borders open in the middle, the fights' bars filled to their edges in
// their colours, the header's mask on the very ring it fills, and the phone's launch picture
// turned for its landscape screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "apps/client/FrameArt.h"
#include "base/platform/foundation/Files.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/TempDirectory.h"

namespace {

const std::string kSource = LUMORA_SOURCE_DIR;

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    double lightness() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// The pixel at (x, y) points of a picture drawn at `scale` pixels a point.
Pixel pixelAt(const PngPicture& picture, double x, double y, int scale = 2) {
    const int px = std::clamp(static_cast<int>(x * scale), 0, picture.width - 1), py = std::clamp(static_cast<int>(y * scale), 0, picture.height - 1);
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(py) * picture.width + px) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::string describe(const Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " + std::to_string(p.a) + ")";
}

std::string textOf(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An interface file's object: its frame's size, and its background colour's channels.
struct NibObject {
    int width = -1, height = -1;
    Pixel colour;
};

NibObject nibObject(const std::string& nib, const std::string& id) {
    const std::string text = textOf(kSource + "/" + nib);
    NibObject object;
    std::smatch m;
    const std::regex frame("<object id=\"" + id + "\"[^>]*>\\s*<rect key=\"frame\" x=\"[-0-9.]+\" y=\"[-0-9.]+\" width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    if (std::regex_search(text, m, frame)) {
        object.width = std::stoi(m[1]);
        object.height = std::stoi(m[2]);
    }
    const std::regex colour("<object id=\"" + id +
                            "\"[^>]*>\\s*<rect [^>]*/>\\s*<color key=\"backgroundColor\" red=\"([0-9.]+)\" green=\"([0-9.]+)\" blue=\"([0-9.]+)\"");
    if (std::regex_search(text, m, colour))
        object.colour = {static_cast<int>(std::lround(std::stod(m[1]) * 255)), static_cast<int>(std::lround(std::stod(m[2]) * 255)),
                         static_cast<int>(std::lround(std::stod(m[3]) * 255)), 255};
    return object;
}

class FrameArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempDirectory;
        written_ = folder_->valid() && writeFrameArt(folder_->path(), error_);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(written_) << error_; }

    static PngPicture read(const std::string& file) {
        PngPicture picture;
        EXPECT_TRUE(readPng(*folder_ / file, picture)) << file;
        return picture;
    }
    static PngPicture twice(const std::string& name) { return read(name.substr(0, name.rfind('.')) + "@2x.png"); }

    static inline TempDirectory* folder_ = nullptr;
    static inline bool written_ = false;
    static inline std::string error_;
};

TEST_F(FrameArt, EveryFrameIsWrittenAtBothScalesInMoreThanOneColour) {
    for (const std::string& name : frameArtFiles()) {
        const PngPicture one = read(name);
        ASSERT_GT(one.width, 0) << name;
        if (name.find("@2x.") != std::string::npos) {
            // Its name says two pixels a point already: written once.
            EXPECT_FALSE(Files::fileExists(*folder_ / (name.substr(0, name.rfind('.')) + "@2x.png"))) << name;
            continue;
        }
        const PngPicture two = twice(name);
        EXPECT_EQ(two.width, 2 * one.width) << name;
        EXPECT_EQ(two.height, 2 * one.height) << name;
        std::set<uint32_t> colours;
        int drawn = 0;
        for (size_t i = 0; i + 3 < two.rgba.size(); i += 4) {
            if (two.rgba[i + 3] == 0) continue;
            ++drawn;
            colours.insert(two.rgba[i] << 24 | two.rgba[i + 1] << 16 | two.rgba[i + 2] << 8 | two.rgba[i + 3]);
        }
        EXPECT_GT(drawn, 0) << name << " is empty";
        EXPECT_GE(colours.size(), 4u) << name << " is flat";
    }
}

// Each at its view's size in points (the phone layout's where there is one), so it is neither
// blurred nor stretched out of shape there.
TEST_F(FrameArt, EachFrameHasItsViewsSize) {
    struct View {
        const char* picture;
        const char* nib;
        const char* id;
    };
    const View views[] = {
        {"dialog_backgr_large.png", "vannic/framework/QuestScreens/resources/QuestMenuViewController.nib", "dialogBg"},
        {"dialog_backgr_large_no_header.png", "vannic/framework/StoreDialogs/resources/ExpressStoreViewController.nib", "bg"},
        {"dialog_backgr_medium.png", "vannic/framework/UIToolkit/resources/MessageDialogView.nib", "bg"},
        {"dialog_backgr_small.png", "vannic/framework/Social/resources/NeighborVisitBonusView.nib", "bg"},
        {"announcement_dialog_bg.png", "vannic/framework/Notices/resources/DynamicDialogView.nib", "bg"},
        {"animation_dialog_backgr.png", "vannic/framework/UIToolkit/resources/ProcessingView.nib", "bg"},
        {"dialog_ind_dragon_view_info.png", "vannic/lumora/Citizens/resources/CitizenDetailsViewController-568h.nib", "infoArt"},
        {"dialog_ind_dragon_view_top.png", "vannic/lumora/Citizens/resources/CitizenDetailsViewController-568h.nib", "topArt"},
        {"dialog_button_feed.png", "vannic/lumora/Citizens/resources/CitizenDetailsViewController-568h.nib", "feed"},
        {"profile_stats_backgr.png", "vannic/lumora/Social/resources/ProfileDetailsView.nib", "statsBack"},
        {"profile_level_backgr.png", "vannic/lumora/Social/resources/ProfileDetailsView.nib", "xpBarBack"},
        {"profile_level_overlay.png", "vannic/lumora/Social/resources/ProfileDetailsView.nib", "levelOverlay"},
        {"dialog_backgr_selector.png", "vannic/lumora/Citizens/resources/CreatureBreedingViewController-568h.nib", "leftFrame"},
        {"dialog_backgr_selector_evolve.png", "vannic/lumora/Citizens/resources/CreatureSelectViewController-568h.nib", "evolveArt"},
        {"dialog_backgr_selector_storage.png", "vannic/lumora/Citizens/resources/CreatureSelectViewController-568h.nib", "storageArt"},
        {"bg_large_border.png", "vannic/framework/StoreDialogs/resources/StoreViewController.nib", "bgBorder"},
        {"dialog_backgr_top_foliage.png", "vannic/framework/StoreDialogs/resources/StoreViewController.nib", "bgTop"},
        {"dialog_bevel_inside_tabbed.png", "vannic/framework/StoreDialogs/resources/StoreViewController.nib", "bgBevel"},
        {"dialog_bevel_inside.png", "vannic/lumora/Items/resources/ProductionViewController.nib", "bevel"},
        {"dialog_bevel_social_rating.png", "vannic/framework/Social/resources/SocialRatingDialogView.nib", "guide"},
        {"dialog_info_container.png", "vannic/framework/UIToolkit/resources/MessageInfoDialogView.nib", "container"},
        {"dialog_info_separated_container.png", "vannic/framework/UIToolkit/resources/MessageInfo3DialogView.nib", "container"},
        {"dialog_info_item_container.png", "vannic/lumora/Citizens/resources/CollectDialogView.nib", "infoFrame"},
        {"chain_quest_list_backgr.png", "vannic/framework/QuestScreens/resources/QuestPartViewController.nib", "tableBg"},
        {"quest_manager_backgr.png", "vannic/framework/QuestScreens/resources/QuestMenuViewController.nib", "managerBg"},
        {"chain_quest_list_header_backgr.png", "vannic/framework/QuestScreens/resources/QuestPartHeaderView.nib", "chainBg"},
        {"part_quest_list_header_backgr.png", "vannic/framework/QuestScreens/resources/QuestPartHeaderView.nib", "partBg"},
        {"chain_quest_row_backgr.png", "vannic/framework/QuestScreens/resources/QuestPartRowView.nib", "pBg"},
        {"crosspromo_row.png", "vannic/framework/Promotions/resources/PromotionMenuItemView.nib", "background"},
        {"shop_item_card.png", "vannic/lumora/Store/resources/ShopItemView.nib", "card"},
        {"shop_feature_card.png", "vannic/lumora/Store/resources/ShopItemView.nib", "card"},
        {"thumbnail_backgr.png", "vannic/lumora/Market/resources/MarketItemView.nib", "button"},
        {"thumbnail_backgr_animal.png", "vannic/lumora/Market/resources/MarketItemView.nib", "button"},
        {"thumbnail_palette.png", "vannic/lumora/Market/resources/MarketItemView.nib", "clock"},
        {"locked_market_item_overlay.png", "vannic/lumora/Market/resources/CreatureLockedItemView.nib", "overlay"},
        {"dialog_button_large.png", "vannic/lumora/Store/resources/ShopItemInfoDialogView.nib", "buy"},
        {"dialog_button_currency_large.png", "vannic/lumora/Store/resources/ShopItemInfoDialogView.nib", "buy"},
        {"hud_buttonframe_left.png", "vannic/lumora/GameScreen/resources/CreatureBottomContextMenuView.nib", "leftBarView"},
        {"hud_buttonframe_right.png", "vannic/lumora/GameScreen/resources/CreatureBottomContextMenuView.nib", "rightBarView"},
        {"progress_bar_fill_green.png", "vannic/lumora/Combat/resources/CombatViewController-568h.nib", "playerFill"},
        {"progress_bar_fill_yellow.png", "vannic/lumora/Combat/resources/CombatViewController-568h.nib", "playerFill"},
        {"progress_bar_fill_red.png", "vannic/lumora/Combat/resources/CombatViewController-568h.nib", "enemyFill"},
        {"header_xp_bg.png", "vannic/lumora/GameScreen/resources/GameViewController.nib", "radialExperienceProgressBarView"},
        {"header_xp_fill.png", "vannic/lumora/GameScreen/resources/GameViewController.nib", "radialExperienceProgressBarView"},
        {"experience_progress_bar_mask.png", "vannic/lumora/GameScreen/resources/GameViewController.nib", "radialExperienceProgressBarView"},
        {"dialog_achievements_top.png", "vannic/lumora/Achievements/resources/LumoraAchievementRowView.nib", "medal"},
        {"level_up_dialog_your_are_level.png", "vannic/lumora/ShellScreens/resources/CreatureLevelUpView.nib", "itemsGuide"},
        {"level_up_dialog_items_unlocked_message.png", "vannic/lumora/ShellScreens/resources/CreatureLevelUpView.nib", "itemsMessage"},
        {"level_up_dialog_your_are_level_fs.png", "vannic/lumora/ShellScreens/resources/CreatureLevelUpView.nib", "guide"},
        {"mine_tunnel_entrance_iphone5.png", "vannic/framework/Mining/resources/MiningSetupViewController-568h.nib", "background"},
    };
    for (const View& view : views) {
        const NibObject object = nibObject(view.nib, view.id);
        ASSERT_GT(object.width, 0) << view.id << " in " << view.nib;
        const PngPicture one = read(view.picture);
        EXPECT_EQ(one.width, object.width) << view.picture << " for " << view.id << " in " << view.nib;
        EXPECT_EQ(one.height, object.height) << view.picture << " for " << view.id << " in " << view.nib;
    }
}

// Dialogs and pages show their interface file's panel colour in their body, a coloured title band
// where their title stands, and a rim darker than either.
TEST_F(FrameArt, PanelsAreRimmedDarkerThanTheirBodiesAndTitledInABand) {
    const Pixel panelColour = nibObject("vannic/framework/UIToolkit/resources/MessageDialogView.nib", "main").colour;
    ASSERT_EQ(panelColour.a, 255);
    // What a panel's body shows: the interface files' panel colour, a card's paler one that
    // stands out on it, or a well's or a button's own.
    enum Body { Dialog, Card, Own };
    struct Panel {
        const char* picture;
        double band;  // the title band's height in points, 0 for none
        Body body = Dialog;
    };
    const Panel panels[] = {
        {"dialog_backgr_large.png", 42},
        {"dialog_backgr_medium.png", 42},
        {"dialog_backgr_small.png", 40},
        {"announcement_dialog_bg.png", 50},
        {"dialog_backgr_selector_evolve.png", 40},
        {"dialog_backgr_selector_storage.png", 40},
        {"dialog_backgr_large_no_header.png", 0},
        {"dialog_ind_dragon_view_info.png", 0},
        {"profile_stats_backgr.png", 0},
        {"shop_item_card.png", 0, Card},
        {"shop_feature_card.png", 0, Card},
        {"chain_quest_row_backgr.png", 0, Card},
        {"crosspromo_row.png", 0, Card},
        {"animation_dialog_backgr.png", 0, Card},
        {"thumbnail_backgr.png", 0, Card},
        {"chain_quest_list_header_backgr.png", 0, Own},
        {"part_quest_list_header_backgr.png", 0, Own},
        {"dialog_backgr_selector.png", 0, Own},
        {"dialog_bevel_inside.png", 0, Own},
        {"dialog_bevel_inside_tabbed.png", 0, Own},
        {"dialog_info_container.png", 0, Own},
        {"dialog_info_item_container.png", 0, Own},
        {"chain_quest_list_backgr.png", 0, Own},
        {"quest_manager_backgr.png", 0, Own},
        {"dialog_bevel_social_rating.png", 0, Own},
        {"dialog_button_large.png", 0, Own},
        {"dialog_button_currency_large.png", 0, Own},
        {"dialog_button_feed.png", 0, Own},
    };
    for (const Panel& panel : panels) {
        const PngPicture picture = twice(panel.picture);
        const double w = picture.width / 2.0, h = picture.height / 2.0;
        // The body below the band, clear of the shade inside the rim.
        const Pixel body = pixelAt(picture, w / 2, std::max(h / 2, panel.band + (h - panel.band) / 2));
        const Pixel rim = pixelAt(picture, 0.75, h / 2);
        EXPECT_EQ(rim.a, 255) << panel.picture;
        EXPECT_LT(rim.lightness(), body.lightness() - 40) << panel.picture << ": rim " << describe(rim) << ", body " << describe(body);
        const int off = std::max({std::abs(body.r - panelColour.r), std::abs(body.g - panelColour.g), std::abs(body.b - panelColour.b)});
        if (panel.body == Dialog) EXPECT_LE(off, 4) << panel.picture << ": body " << describe(body) << " for the panel colour " << describe(panelColour);
        if (panel.body == Card) {
            EXPECT_GT(off, 40) << panel.picture << ": body " << describe(body) << " beside the panel colour " << describe(panelColour);
            EXPECT_GT(body.lightness(), panelColour.lightness()) << panel.picture << ": body " << describe(body);
        }
        if (panel.band > 0) {
            // A coloured band, darker than the body under it.
            const Pixel band = pixelAt(picture, w / 2, panel.band / 2);
            EXPECT_GT(std::max({band.r, band.g, band.b}) - std::min({band.r, band.g, band.b}), 50) << panel.picture << ": band " << describe(band);
            EXPECT_LT(band.lightness(), body.lightness() - 30) << panel.picture << ": band " << describe(band);
        }
        // Rounded: the very corner is left to what lies under the picture.
        EXPECT_LT(pixelAt(picture, 0, h).a, 128) << panel.picture;
    }
}

// Frames laid over a page's other pictures show them through their middle.
TEST_F(FrameArt, BordersAndFoliageAreOpenWhereThePageShowsThrough) {
    for (const char* name : {"bg_large_border.png", "dialog_combat_plan_border_9sliced.png"}) {
        const PngPicture picture = twice(name);
        const double w = picture.width / 2.0, h = picture.height / 2.0;
        EXPECT_EQ(pixelAt(picture, w / 2, h / 2).a, 0) << name;
        EXPECT_EQ(pixelAt(picture, w / 3, h / 3).a, 0) << name;
        EXPECT_EQ(pixelAt(picture, w / 2, 2).a, 255) << name;
        EXPECT_EQ(pixelAt(picture, 2, h / 2).a, 255) << name;
    }
    const PngPicture leaves = twice("dialog_backgr_top_foliage.png");
    const Pixel top = pixelAt(leaves, 100, 2);
    EXPECT_EQ(top.a, 255);
    EXPECT_GT(top.g, top.r + 20) << describe(top);
    int open = 0;
    for (int x = 0; x < leaves.width; ++x) open += leaves.rgba[(static_cast<size_t>(leaves.height - 1) * leaves.width + x) * 4 + 3] == 0;
    EXPECT_GT(open, leaves.width / 10) << "the leaves' lower edge is scalloped";
}

// A health bar's view keeps its own colour behind it and narrows it with the health: drawn to
// its edges, lit at the top, in green, yellow or red.
TEST_F(FrameArt, BarsFillTheirViewsToTheEdgesInTheirColours) {
    struct Bar {
        const char* picture;
        bool (*hue)(const Pixel&);
    };
    const Bar bars[] = {
        {"progress_bar_fill_green.png", [](const Pixel& p) { return p.g > p.r + 40 && p.g > p.b + 40; }},
        {"progress_bar_fill_yellow.png", [](const Pixel& p) { return p.r > p.b + 100 && p.g > p.b + 60; }},
        {"progress_bar_fill_red.png", [](const Pixel& p) { return p.r > p.g + 80 && p.r > p.b + 80; }},
        {"header_xp_fill.png", [](const Pixel& p) { return p.r > p.b + 100 && p.g > p.b + 40; }},
    };
    for (const Bar& bar : bars) {
        const PngPicture picture = twice(bar.picture);
        const double w = picture.width / 2.0, h = picture.height / 2.0;
        for (const double x : {0.0, w - 0.5})
            for (const double y : {0.0, h - 0.5}) EXPECT_EQ(pixelAt(picture, x, y).a, 255) << bar.picture << " at " << x << ", " << y;
        const Pixel middle = pixelAt(picture, w / 2, h / 2);
        EXPECT_TRUE(bar.hue(middle)) << bar.picture << ": " << describe(middle);
        EXPECT_GT(pixelAt(picture, w / 2, h * 0.1).lightness(), pixelAt(picture, w / 2, h * 0.9).lightness() + 30) << bar.picture;
    }
    const PngPicture trackPicture = twice("profile_level_backgr.png");
    EXPECT_LT(pixelAt(trackPicture, 100, 8).lightness(), 110) << "the experience track is dark under its green fill";
}

// The header's experience ring: its fill shows through the mask on the ring the game screen
// draws (boss_progress_bar_green.png under it), and nowhere else.
TEST_F(FrameArt, TheExperienceMaskLiesOnTheRingItFills) {
    PngPicture ring;
    ASSERT_TRUE(readPng(kSource + "/vannic/lumora/Combat/resources/boss_progress_bar_green.png", ring));
    const PngPicture mask = twice("experience_progress_bar_mask.png");
    auto ringAlpha = [&](int x, int y) {
        return ring.rgba[(static_cast<size_t>(std::clamp(y, 0, ring.height - 1)) * ring.width + std::clamp(x, 0, ring.width - 1)) * 4 + 3];
    };
    int agree = 0, sure = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const int rx = static_cast<int>((x + 0.5) * ring.width / mask.width), ry = static_cast<int>((y + 0.5) * ring.height / mask.height);
            // Away from the ring's edges: its neighbours all on the ring or all off it.
            int on = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) on += ringAlpha(rx + dx, ry + dy) == 255;
            if (on != 0 && on != 9) continue;
            ++sure;
            const bool masked = mask.rgba[(static_cast<size_t>(y) * mask.width + x) * 4 + 3] >= 128;
            agree += masked == (on == 9);
        }
    ASSERT_GT(sure, mask.width * mask.height / 2);
    EXPECT_GE(agree, sure * 99 / 100) << agree << " of " << sure << " pixels agree with the ring";
    const PngPicture trackPicture = twice("header_xp_bg.png");
    EXPECT_EQ(pixelAt(trackPicture, 18, 18).a, 0) << "the ring's middle, where the level stands, is left open";
    EXPECT_GT(pixelAt(trackPicture, 18, 2).a, 128) << "the track lies under the ring";
}

// The locked market card: darkened, not hidden, under its lock.
TEST_F(FrameArt, TheLockedOverlayDarkensItsCardUnderALock) {
    const PngPicture picture = twice("locked_market_item_overlay.png");
    const Pixel shade = pixelAt(picture, 10, 65);
    EXPECT_GT(shade.a, 60) << describe(shade);
    EXPECT_LT(shade.a, 200) << describe(shade);
    EXPECT_LT(shade.lightness(), 100) << describe(shade);
    int gold = 0;
    for (double y = 45; y < 85; y += 0.5)
        for (double x = 50; x < 90; x += 0.5) {
            const Pixel p = pixelAt(picture, x, y);
            gold += p.a == 255 && p.r > p.b + 80 && p.g > p.b + 40;
        }
    EXPECT_GT(gold, 400) << "the lock is gold, in the middle";
}

// The quest bar shows its beads at half the size of their one-pixel-a-point file: over the
// bar and within the beads' row.
TEST_F(FrameArt, TheQuestBarsBeadsFitTheirRowAtHalfTheirSize) {
    const char* nib = "vannic/framework/QuestScreens/resources/QuestPartHeaderView.nib";
    const NibObject row = nibObject(nib, "bubbles"), bar = nibObject(nib, "bar");
    ASSERT_GT(row.height, 0);
    for (const char* name : {"progress_bubble_empty.png", "progress_bubble_fill.png"}) {
        const PngPicture one = read(name);
        EXPECT_LE(one.height / 2, row.height) << name;
        EXPECT_GE(one.height / 2, 2 * bar.height) << name;
        EXPECT_EQ(pixelAt(one, 0, 0, 1).a, 0) << name << " is round";
        EXPECT_EQ(pixelAt(one, one.width / 2.0, one.height / 2.0, 1).a, 255) << name;
    }
    EXPECT_GT(read("progress_bubble_glow.png").height, read("progress_bubble_fill.png").height) << "the glow shows round the bead";
    const Pixel bead = pixelAt(read("progress_bubble_fill.png"), 16, 22, 1);
    EXPECT_GT(bead.g, bead.r + 30) << describe(bead);
}

// The phone's launch picture is read at one pixel a point and turned a quarter anticlockwise
// onto the 568 x 320 screen: its sky lies along its right edge. The tablet's stands upright.
TEST_F(FrameArt, TheLaunchPicturesShowTheirSkyAtTheScreensTop) {
    const PngPicture phone = read("Default-568h@2x.png");
    EXPECT_EQ(phone.width, 320);
    EXPECT_EQ(phone.height, 568);
    const Pixel sky = pixelAt(phone, 315, 60, 1), hill = pixelAt(phone, 5, 284, 1);
    EXPECT_GT(sky.b, sky.r + 40) << describe(sky);
    EXPECT_GT(hill.g, hill.b + 30) << describe(hill);
    const PngPicture tablet = read("default_hd-Landscape.png");
    EXPECT_EQ(tablet.width, 1024);
    EXPECT_EQ(tablet.height, 768);
    const Pixel tabletSky = pixelAt(tablet, 100, 10, 1), tabletHill = pixelAt(tablet, 512, 760, 1);
    EXPECT_GT(tabletSky.b, tabletSky.r + 40) << describe(tabletSky);
    EXPECT_GT(tabletHill.g, tabletHill.b + 30) << describe(tabletHill);
}

}  // namespace
