// The client's frames: each at one and two pixels a point, at the size of the view its
// interface file shows it in, and drawn, not flat: panels rimmed darker than their bodies
// and titled in a band, borders open in the middle, the fights' bars filled to their edges in
// their colours, stretched pictures seamless between their caps, the header's mask on the very
// ring it fills, pictures without a label carrying their title, the tutorial's covers clear over
// their tile, the mine alike on every screen, and the phones' launch pictures turned for their
// landscape screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
    // A name that gives its picture's pixels already: a phone's launch picture ("@2x", "@3x")
    // or a backdrop for one screen ("_960x640").
    const std::regex pixelsNamed(R"((@[23]x|_(\d+)x(\d+))\.png$)");
    for (const std::string& name : frameArtFiles()) {
        const PngPicture one = read(name);
        ASSERT_GT(one.width, 0) << name;
        PngPicture two;
        std::smatch m;
        if (std::regex_search(name, m, pixelsNamed)) {
            // Written once.
            EXPECT_FALSE(Files::fileExists(*folder_ / (name.substr(0, name.rfind('.')) + "@2x.png"))) << name;
            if (m[2].matched) {
                EXPECT_EQ(one.width, std::stoi(m[2])) << name;
                EXPECT_EQ(one.height, std::stoi(m[3])) << name;
            }
            two = one;
        } else {
            two = twice(name);
            EXPECT_EQ(two.width, 2 * one.width) << name;
            EXPECT_EQ(two.height, 2 * one.height) << name;
        }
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
        {"mine_tunnel_entrance_ipad.png", "vannic/framework/Mining/resources/MiningSetupViewController.nib", "background"},
        {"mine_help.png", "vannic/framework/Mining/resources/MiningViewController-568h.nib", "helpBackground"},
        {"vurira_dialog_backgr_large_9sliced.png", "vannic/framework/StoreDialogs/resources/ExpressStoreViewController.nib", "bg"},
        {"dialog_achievements_bottom.png", "vannic/lumora/Achievements/resources/LumoraAchievementRowView.nib", "medal"},
        {"dialog_achievements_mid.png", "vannic/lumora/Achievements/resources/LumoraAchievementRowView.nib", "medal"},
        {"dialog_button_accept.png", "vannic/framework/UIToolkit/resources/MessageDialogView.nib", "mainButton"},
        {"dialog_button_currency_9sliced.png", "vannic/lumora/Items/resources/CreatureConfirmStashDialogView.nib", "left"},
        {"dialog_button_medium_negative.png", "vannic/framework/StoreDialogs/resources/RedeemDialogView.nib", "mainButton"},
        {"dialog_button_secondary.png", "vannic/framework/BoardDialogs/resources/FertilizeBuildingDialogView.nib", "close"},
        {"header_congrats.png", "vannic/framework/UIToolkit/resources/MessageDialogView.nib", "headerImage"},
        {"header_redeemfood.png", "vannic/framework/UIToolkit/resources/MessageAlertDialogView.nib", "headerImage"},
        {"dialog_header_not_enough_dragons.png", "vannic/framework/UIToolkit/resources/MessageAlertDialogView.nib", "headerImage"},
        {"header_pickagift.png", "vannic/lumora/Social/resources/GiftViewController.nib", "title"},
        {"section_header_neighbors.png", "vannic/framework/Social/resources/NeighborListHeader.nib", "main"},
        {"section_header_news_feed.png", "vannic/framework/Social/resources/NeighborListHeader.nib", "main"},
        {"bonus_prev_day_backgr.png", "vannic/framework/Notices/resources/DailyBonusView.nib", "day1"},
        {"bonus_curr_day_backgr.png", "vannic/framework/Notices/resources/DailyBonusView.nib", "day1"},
        {"bonus_next_day_backgr.png", "vannic/framework/Notices/resources/DailyBonusView.nib", "day1"},
        {"color_button_1.png", "vannic/framework/ItemScreens/resources/CustomizeDialogView.nib", "c1"},
        {"shop_sale_card.png", "vannic/lumora/Store/resources/ShopItemView.nib", "card"},
        {"thumbnail_backgr_02.png", "vannic/lumora/Market/resources/MarketItemView.nib", "button"},
        {"thumbnail_timer.png", "vannic/lumora/Market/resources/MarketItemView.nib", "clock"},
        {"thumbnail_build.png", "vannic/lumora/Market/resources/MarketItemView.nib", "clock"},
        {"limit_reached_market_item_overlay.png", "vannic/lumora/Market/resources/CreatureLockedItemView.nib", "overlay"},
        {"tutorial_overlay_1.png", "vannic/lumora/Market/resources/MarketViewController.nib", "tutorialSlot1"},
        {"tutorial_overlay_2.png", "vannic/lumora/Market/resources/MarketViewController.nib", "tutorialSlot1"},
        {"farm_item_backgr.png", "vannic/lumora/Items/resources/CreatureFactoryItemView.nib", "button"},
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
        {"vurira_dialog_backgr_large_9sliced.png", 0},
        {"dialog_bg_regular_border_gold.png", 0},
        {"dialog_bg_medium_border_gold.png", 0},
        {"dialog_bg_small_border_gold.png", 0},
        {"dialog_ind_dragon_view_info.png", 0},
        {"profile_stats_backgr.png", 0},
        {"shop_item_card.png", 0, Card},
        {"shop_feature_card.png", 0, Card},
        {"shop_sale_card.png", 0, Card},
        {"thumbnail_backgr_02.png", 0, Own},  // its gold spotlight reaches the middle
        {"farm_item_backgr.png", 0, Card},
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
        {"dialog_button_accept.png", 0, Own},
        {"dialog_button_currency_9sliced.png", 0, Own},
        {"dialog_button_medium_negative.png", 0, Own},
        {"dialog_button_secondary.png", 0, Own},
        {"mine_help.png", 0, Own},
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

// A phone's launch picture is read at one pixel a point and turned a quarter anticlockwise
// onto its landscape screen: its sky lies along its right edge, and it is the size of that
// phone's screen in points. The tablet's stands upright.
TEST_F(FrameArt, TheLaunchPicturesShowTheirSkyAtTheScreensTop) {
    const struct {
        const char* picture;
        int width, height;  // the phone's screen held upright, in points
    } phones[] = {{"Default-568h@2x.png", 320, 568}, {"Default-667h@2x.png", 375, 667}, {"Default-736h@3x.png", 414, 736}};
    for (const auto& phone : phones) {
        const PngPicture picture = read(phone.picture);
        EXPECT_EQ(picture.width, phone.width) << phone.picture;
        EXPECT_EQ(picture.height, phone.height) << phone.picture;
        const Pixel sky = pixelAt(picture, phone.width - 5, phone.height * 0.1, 1), hill = pixelAt(picture, 5, phone.height / 2.0, 1);
        EXPECT_GT(sky.b, sky.r + 40) << phone.picture << ": " << describe(sky);
        EXPECT_GT(hill.g, hill.b + 30) << phone.picture << ": " << describe(hill);
    }
    const PngPicture tablet = read("default_hd-Landscape.png");
    EXPECT_EQ(tablet.width, 1024);
    EXPECT_EQ(tablet.height, 768);
    const Pixel tabletSky = pixelAt(tablet, 100, 10, 1), tabletHill = pixelAt(tablet, 512, 760, 1);
    EXPECT_GT(tabletSky.b, tabletSky.r + 40) << describe(tabletSky);
    EXPECT_GT(tabletHill.g, tabletHill.b + 30) << describe(tabletHill);
}

// An achievement's medal turns from bronze to silver to gold as its stages are done.
TEST_F(FrameArt, TheMedalsAreBronzeSilverAndGold) {
    const Pixel bronze = pixelAt(twice("dialog_achievements_bottom.png"), 22, 30), silver = pixelAt(twice("dialog_achievements_mid.png"), 22, 30),
                gold = pixelAt(twice("dialog_achievements_top.png"), 22, 30);
    EXPECT_GT(gold.r, gold.b + 120) << describe(gold);
    EXPECT_LT(std::max({silver.r, silver.g, silver.b}) - std::min({silver.r, silver.g, silver.b}), 20) << describe(silver);
    EXPECT_GT(silver.lightness(), 150) << describe(silver);
    EXPECT_GT(bronze.r, bronze.g + 15) << describe(bronze);
    EXPECT_GT(bronze.g, bronze.b + 15) << describe(bronze);
    EXPECT_LT(bronze.lightness(), gold.lightness() - 30) << describe(bronze) << " beside " << describe(gold);
}

// Pictures the code stretches between caps (SmallControls.cpp's sliders, 8 points;
// ProgressViews.cpp's small bars, 5): the column it stretches is the middle's, so no seam
// shows, and the ends round off within the caps.
TEST_F(FrameArt, StretchedPicturesKeepTheirRoundEndsWithinTheirCaps) {
    struct Stretched {
        const char* picture;
        int cap;
    };
    const Stretched stretched[] = {
        {"dialog_slider_track.png", 8},     {"dialog_slider_track_backgr.png", 8}, {"progressBar_background.png", 5},
        {"progressBar_foreground.png", 5}, {"progressBar_full.png", 5},
    };
    for (const Stretched& s : stretched) {
        const PngPicture picture = twice(s.picture);
        const double w = picture.width / 2.0, h = picture.height / 2.0;
        ASSERT_GE(w, 2 * s.cap + 1) << s.picture;
        EXPECT_LT(pixelAt(picture, 0, 0).a, 128) << s.picture << " has square ends";
        for (double y = 0; y < h; y += 0.5) {
            const Pixel stretchedColumn = pixelAt(picture, s.cap, y), middle = pixelAt(picture, w / 2, y);
            const int off = std::max({std::abs(stretchedColumn.r - middle.r), std::abs(stretchedColumn.g - middle.g),
                                      std::abs(stretchedColumn.b - middle.b), std::abs(stretchedColumn.a - middle.a)});
            EXPECT_LE(off, 3) << s.picture << " at " << y << ": " << describe(stretchedColumn) << " beside " << describe(middle);
        }
    }
    // The slider's track left of the knob is filled green, right of it sunk dark; its knob is
    // the 20 points across that MySlider reaches for.
    const Pixel filled = pixelAt(twice("dialog_slider_track.png"), 8, 5), sunk = pixelAt(twice("dialog_slider_track_backgr.png"), 8, 5);
    EXPECT_GT(filled.g, filled.r + 40) << describe(filled);
    EXPECT_LT(sunk.lightness(), 110) << describe(sunk);
    EXPECT_EQ(read("dialog_slider_thumb.png").width, 20);
    const Pixel full = pixelAt(twice("progressBar_full.png"), 5, 5);
    EXPECT_GT(full.r, full.b + 100) << "a full bar is gold: " << describe(full);
}

// WCAG's contrast of two sRGB pixels.
double contrastOf(const Pixel& a, const Pixel& b) {
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](const Pixel& p) { return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b); };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A dialog's text buttons show they are buttons on its cream panel: each face's rim stands
// 3:1 apart from the panel, and the title the interface files write on it (dark on the green,
// blue and red faces, white on the wood) reads 3:1 on its body.
TEST_F(FrameArt, DialogButtonFacesStandApartFromThePanelAndCarryTheirTitles) {
    const Pixel panelColour = nibObject("vannic/framework/UIToolkit/resources/MessageDialogView.nib", "main").colour;
    const Pixel dark{26, 26, 26, 255}, white{255, 255, 255, 255};
    const struct {
        const char* picture;
        Pixel title;
    } faces[] = {
        {"dialog_button_accept.png", dark},          {"dialog_button_large.png", dark},
        {"dialog_button_currency_9sliced.png", dark}, {"dialog_button_currency_large.png", dark},
        {"dialog_button_medium_negative.png", dark},  {"dialog_button_secondary.png", white},
    };
    for (const auto& face : faces) {
        const PngPicture picture = twice(face.picture);
        const double w = picture.width / 2.0, h = picture.height / 2.0;
        const Pixel rim = pixelAt(picture, w / 2, 1), body = pixelAt(picture, w / 2, h / 2);
        EXPECT_GE(contrastOf(rim, panelColour), 3) << face.picture << ": rim " << describe(rim) << " on the panel " << describe(panelColour);
        EXPECT_GE(contrastOf(face.title, body), 3) << face.picture << ": title " << describe(face.title) << " on " << describe(body);
    }
}

// The faces of buttons laid over the board or over whatever a tool's panel shows stand apart
// from any ground: on each grey from black to white, and on the board's grass, its dark rim or
// the light ring inside it is 3:1 from the ground; the dark title reads 3:1 on the body.
TEST_F(FrameArt, BoardButtonFacesStandApartFromAnyGroundAndCarryTheirTitles) {
    const Pixel dark{26, 26, 26, 255};
    std::vector<Pixel> grounds{{76, 153, 64, 255}, {51, 128, 51, 255}};  // grass, lit and in shade
    for (int grey = 0; grey <= 255; grey += 15) grounds.push_back({grey, grey, grey, 255});
    for (const char* name : {"board_button_plate.png", "board_button_accept.png"}) {
        const PngPicture picture = twice(name);
        const double w = picture.width / 2.0, h = picture.height / 2.0;
        const Pixel rim = pixelAt(picture, w / 2, 1), ring = pixelAt(picture, w / 2, h / 14 * 1.5), body = pixelAt(picture, w / 2, h * 0.7);
        for (const Pixel& ground : grounds)
            EXPECT_GE(std::max(contrastOf(rim, ground), contrastOf(ring, ground)), 3)
                << name << ": rim " << describe(rim) << " and ring " << describe(ring) << " on " << describe(ground);
        EXPECT_GE(contrastOf(dark, body), 3) << name << ": title " << describe(dark) << " on " << describe(body);
    }
}

// The customising dialog shows a button for each colour an item's variations name: every one
// the sample world names has its own, each in a colour of its own.
TEST_F(FrameArt, EveryColourTheWorldNamesHasAButtonOfItsOwnColour) {
    const std::string world = textOf(kSource + "/apps/devserver/world/gameData.json");
    const std::regex colour(R"re("color"\s*:\s*(\d+))re");
    std::set<int> named;
    for (std::sregex_iterator it(world.begin(), world.end(), colour), end; it != end; ++it) named.insert(std::stoi((*it)[1]));
    ASSERT_FALSE(named.empty());
    for (const int c : named) EXPECT_TRUE(Files::fileExists(*folder_ / ("color_button_" + std::to_string(c) + ".png"))) << c;
    std::vector<Pixel> drops;
    for (int c = 1; c <= 9; ++c) drops.push_back(pixelAt(twice("color_button_" + std::to_string(c) + ".png"), 20, 24));
    for (size_t i = 0; i < drops.size(); ++i)
        for (size_t j = i + 1; j < drops.size(); ++j)
            EXPECT_GT(std::max({std::abs(drops[i].r - drops[j].r), std::abs(drops[i].g - drops[j].g), std::abs(drops[i].b - drops[j].b)}), 40)
                << "colours " << i + 1 << " and " << j + 1 << ": " << describe(drops[i]) << ", " << describe(drops[j]);
}

// A message dialog's header lies behind its title's label (from 10 points down the dialog):
// its glyph stands above, the face alone behind the title.
TEST_F(FrameArt, MessageHeadersKeepTheirGlyphAboveTheTitle) {
    for (const char* name : {"header_congrats.png", "dialog_header_not_enough_dragons.png", "header_redeemfood.png"}) {
        const PngPicture picture = twice(name);
        const Pixel face = pixelAt(picture, 12, 28);
        auto differing = [&](double x0, double x1, double y0, double y1) {
            int count = 0;
            for (double y = y0; y < y1; y += 0.5)
                for (double x = x0; x < x1; x += 0.5) {
                    const Pixel p = pixelAt(picture, x, y);
                    count += std::max({std::abs(p.r - face.r), std::abs(p.g - face.g), std::abs(p.b - face.b)}) > 40;
                }
            return count;
        };
        EXPECT_GT(differing(38, 62, 3, 16), 40) << name << ": no glyph above the title";
        EXPECT_EQ(differing(15, 85, 20, 36), 0) << name << ": something stands where the title does";
    }
}

// Pictures shown where no label stands carry their title: white, after the section headers'
// glyph, and each header its own.
TEST_F(FrameArt, PicturesWithoutALabelCarryTheirTitle) {
    auto whiteIn = [](const PngPicture& picture, double x0, double x1) {
        std::vector<bool> white;
        for (double y = 0; y < picture.height / 2.0; y += 0.5)
            for (double x = x0; x < x1; x += 0.5) {
                const Pixel p = pixelAt(picture, x, y);
                white.push_back(p.a == 255 && p.r > 235 && p.g > 235 && p.b > 235);
            }
        return white;
    };
    std::set<std::vector<bool>> titles;
    for (const char* name : {"section_header_pending_gifts.png", "section_header_neighbor_requests.png", "section_header_materials_requests.png",
                             "section_header_boosts_requests.png", "section_header_news_feed.png", "section_header_neighbors.png"}) {
        const std::vector<bool> title = whiteIn(twice(name), 34, 300);
        EXPECT_GT(std::count(title.begin(), title.end(), true), 100) << name;
        titles.insert(title);
    }
    EXPECT_EQ(titles.size(), 6u) << "two section headers show the same title";
    const std::vector<bool> gift = whiteIn(twice("header_pickagift.png"), 50, 150);
    EXPECT_GT(std::count(gift.begin(), gift.end(), true), 100);
}

// The market tutorial's covers darken the item list (three tiles a page across its width) but
// for the tile the player is to tap: the first, or the second.
TEST_F(FrameArt, TheTutorialCoversLeaveTheirTileClear) {
    const NibObject list = nibObject("vannic/lumora/Market/resources/MarketViewController.nib", "items");
    const NibObject tile = nibObject("vannic/lumora/Market/resources/MarketItemView.nib", "main");
    ASSERT_GT(list.width, 0);
    ASSERT_GT(tile.height, 0);
    auto centre = [&](int slot) { return (slot + 0.5) * list.width / 3; };
    const struct {
        const char* picture;
        int clear;
    } covers[] = {{"tutorial_overlay_1.png", 0}, {"tutorial_overlay_2.png", 1}};
    for (const auto& cover : covers) {
        const PngPicture picture = twice(cover.picture);
        for (int slot = 0; slot < 3; ++slot) {
            const Pixel p = pixelAt(picture, centre(slot), tile.height / 2.0);
            if (slot == cover.clear) EXPECT_EQ(p.a, 0) << cover.picture << " over tile " << slot;
            else EXPECT_GT(p.a, 100) << cover.picture << " over tile " << slot;
        }
        const Pixel below = pixelAt(picture, centre(cover.clear), tile.height + (list.height - tile.height) / 2.0);
        EXPECT_GT(below.a, 100) << cover.picture << " below its tile";
        EXPECT_LT(below.lightness(), 80) << describe(below);
    }
}

// The gleam swept across a dialog: light along a slanting band through its middle, clear at
// its corners so that only the band shows.
TEST_F(FrameArt, TheShineIsASlantingBandOfLight) {
    const PngPicture picture = twice("dialog_anim_shine.png");
    const double w = picture.width / 2.0, h = picture.height / 2.0;
    const Pixel middle = pixelAt(picture, w / 2, h / 2);
    EXPECT_GT(middle.a, 180) << describe(middle);
    EXPECT_GT(middle.lightness(), 240) << describe(middle);
    for (const double x : {0.0, w - 0.5})
        for (const double y : {0.0, h - 0.5}) EXPECT_EQ(pixelAt(picture, x, y).a, 0) << x << ", " << y;
    EXPECT_EQ(pixelAt(picture, w / 2, h / 4).a, 0) << "the band slants";
}

// The skinned dialog backgrounds are as large as the dialogs they skin, and their corner
// decals lie in their corners, open towards the dialog's middle; a style's decal is the bare
// one the code takes its size from.
TEST_F(FrameArt, TheSkinnedDialogsFitTheirDialogsAndTheirDecalsTheirCorners) {
    const std::pair<const char*, const char*> skins[] = {{"dialog_bg_regular_border_gold.png", "dialog_backgr_large.png"},
                                                         {"dialog_bg_medium_border_gold.png", "dialog_backgr_medium.png"},
                                                         {"dialog_bg_small_border_gold.png", "dialog_backgr_small.png"}};
    for (const auto& skin : skins) {
        const PngPicture picture = read(skin.first), dialog = read(skin.second);
        EXPECT_EQ(picture.width, dialog.width) << skin.first;
        EXPECT_EQ(picture.height, dialog.height) << skin.first;
    }
    const struct {
        const char* bare;
        bool right, bottom;
    } decals[] = {{"dialog_bg_decal_topleft", false, false}, {"dialog_bg_decal_bottomleft", false, true}, {"dialog_bg_decal_bottomright", true, true}};
    for (const auto& decal : decals) {
        const PngPicture bare = twice(std::string(decal.bare) + ".png"), styled = twice(std::string(decal.bare) + "_gold.png");
        EXPECT_EQ(bare.width, styled.width) << decal.bare;
        EXPECT_TRUE(bare.rgba == styled.rgba) << decal.bare;
        const double w = bare.width / 2.0, h = bare.height / 2.0;
        auto at = [&](double x, double y) { return pixelAt(bare, decal.right ? w - x : x, decal.bottom ? h - y : y); };
        EXPECT_EQ(at(w * 0.2, h * 0.2).a, 255) << decal.bare << ": its corner";
        EXPECT_EQ(at(w * 0.5, h * 0.5).a, 0) << decal.bare << ": the dialog's middle";
        EXPECT_EQ(at(w - 1, h - 1).a, 0) << decal.bare << ": the far corner";
    }
}

// The mine's entrance is the same scene on every screen: its tunnel's mouth dark below its
// lintel, the corners in the cave's dark. Inside, the field lies lit between dark corners.
TEST_F(FrameArt, TheMineLooksAlikeOnEveryScreen) {
    std::vector<Pixel> lintels;
    for (const char* name : {"mine_tunnel_entrance.png", "mine_tunnel_entrance_iphone5.png", "mine_tunnel_entrance_ipad.png"}) {
        const PngPicture picture = twice(name);
        const double w = picture.width / 2.0, h = picture.height / 2.0;
        lintels.push_back(pixelAt(picture, w / 2, h * 0.26));
        EXPECT_LT(pixelAt(picture, w / 2, h * 0.75).lightness(), 25) << name << ": the tunnel";
        EXPECT_LT(pixelAt(picture, 0, 0).lightness(), 70) << name << ": the corner";
        EXPECT_GT(lintels.back().lightness(), pixelAt(picture, w / 2, h * 0.75).lightness() + 40) << name << ": the lintel";
    }
    for (const Pixel& lintel : lintels)
        EXPECT_LE(std::max({std::abs(lintel.r - lintels[0].r), std::abs(lintel.g - lintels[0].g), std::abs(lintel.b - lintels[0].b)}), 12)
            << describe(lintel) << " beside " << describe(lintels[0]);
    for (const char* name : {"mine_final_480x320.png", "mine_final_960x640.png", "mine_final_1136x640.png", "mine_final_1024x768.png",
                             "mine_final_2048x1536.png"}) {
        const PngPicture picture = read(name);
        const Pixel field = pixelAt(picture, picture.width / 2.0, picture.height * 0.6, 1), corner = pixelAt(picture, 0, picture.height - 1.0, 1);
        EXPECT_GT(field.lightness(), corner.lightness() + 30) << name << ": field " << describe(field) << ", corner " << describe(corner);
        EXPECT_GT(field.r, field.b + 20) << name << ": the field is earth, " << describe(field);
    }
}
}  // namespace
