#include "apps/client/IconArt.h"

#include "apps/art/GlyphArt.h"
#include "apps/client/AvatarFaces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// What lies under a glyph: nothing; a button's rounded plate, cream or, for a button that says
// something is ready, green; a tab, blue, or green when it is the chosen one; the track a bar
// fills, or a field's soil; a failure's red; a see-through shade over a picture drawn under it;
// a header count's dark pill; a count badge's red disc; a plate whose foot is dark for the
// title the button writes there; the green plate ringed to stand apart from the board under it.
enum Under { Bare, Plated, Ready, Tab, Chosen, Track, Alert, Veil, Counter, Disc, Titled, OnBoard };

// Where the glyph goes: in the middle, or out of the way of what the control writes over its
// picture: a number or a short title in the middle (Left), a title across the middle (Above),
// a price across the whole button (Corner), a bar filling from the left (End), a title along
// the foot (OverTitle); or of what it shades, as a badge in the lower right (Badge).
enum Place { Middle, Left, Above, Corner, End, Badge, OverTitle };

struct Icon {
    std::string fileName;
    const char* glyph;  // UTF-8; empty for the face alone
    int width, height;  // in points, as the interface file or the code lays the control out
    Under under = Bare;
    Place place = Middle;
    const char* font = art::kColourFont;
    bool greyed = false;  // a disabled control's
};

// The game screen's bottom bar lays its buttons out 48 x 42; the game screen's own row 56 x 40,
// each button writing its title in the foot's 13 points.
constexpr int kHudWidth = 48, kHudHeight = 42;
constexpr int kRowWidth = 56, kRowHeight = 40;
constexpr double kRowTitle = 13;
// The FontAwesome grid: every category at once.
constexpr const char* kEverything = "\uF00A";

// clang-format off
const Icon kIcons[] = {
    {"coins_small.png",  "\U0001FA99", 24, 24},  // coin
    {"coins_xsmall.png", "\U0001FA99", 24, 24},
    {"coin_xsmall.png",  "\U0001FA99", 24, 24},
    {"gem_small.png",    "\U0001F48E", 24, 24},  // gem stone
    {"gem_xsmall.png",   "\U0001F48E", 24, 24},
    {"food_small.png",   "\U0001F356", 24, 24},  // meat on bone
    {"food_xsmall.png",  "\U0001F356", 24, 24},
    {"exp_small.png",    "\u2B50",     24, 24},  // star
    {"water_small.png",  "\U0001F4A7", 24, 24},  // droplet
    {"population_small.png", "\U0001F432", 24, 24},  // dragon face: the creatures the valley holds
    {"karma_small.png",  "\U0001F496", 24, 24},  // sparkling heart
    // The board's reward piles, quest rewards and labels that fly up from the board.
    {"energy_small.png",       "\U0001F50B", 24, 24},  // battery
    {"health_small.png",       "\u2764",     24, 24},  // red heart
    {"happiness_small.png",    "\U0001F60A", 24, 24},  // smiling face with smiling eyes
    {"mastery_small.png",      "\U0001F3C5", 24, 24},  // sports medal
    {"respect_small.png",      "\U0001F3C6", 24, 24},  // trophy: the arena's respect
    {"spellstone_small.png",   "\U0001F52E", 24, 24},  // crystal ball
    {"storage_small.png",      "\U0001F4E6", 24, 24},  // package
    {"vurira_food_small.png",  "\U0001F347", 24, 24},  // grapes: the second world's food
    // A cost's currency: the land expansion's coin requirement (60), the avatar shop's prices
    // (30 in the change dialog, 20 in the displays).
    {"expansion_req_coins.png", "\U0001F4B0", 60, 60},  // money bag
    {"factory_item_coins.png",  "\U0001FA99", 30, 30},  // coin
    {"factory_item_gems.png",   "\U0001F48E", 30, 30},  // gem stone
    // The settings page's rows, a caption and a switch each 24 points high, their icons on
    // plates as a row of buttons.
    {"settings_game_music.png",       "\U0001F3B5", 24, 24, Plated},  // musical note
    {"settings_sound_effects.png",    "\U0001F50A", 24, 24, Plated},  // speaker high volume
    {"settings_facebook_connect.png", "\uF09A",     24, 24, Tab, Middle, art::kSymbolFont},  // facebook
    {"settings_profile_comments.png", "\U0001F4AC", 24, 24, Plated},  // speech balloon
    {"settings_food_ready.png",       "\U0001F356", 24, 24, Plated},  // meat on bone
    {"settings_kitchen_cleaned.png",  "\U0001F9F9", 24, 24, Plated},  // broom
    // The header's happiness, from glum to beaming (the header's button is 30 x 28).
    {"happiness_icon_1.png", "\U0001F61E", 30, 28},  // disappointed face
    {"happiness_icon_2.png", "\U0001F610", 30, 28},  // neutral face
    {"happiness_icon_3.png", "\U0001F642", 30, 28},  // slightly smiling face
    {"happiness_icon_4.png", "\U0001F600", 30, 28},  // grinning face
    // The game screen's header: each count's plate, as wide as its button, with the count's
    // icon laid at its left by the button; the experience bar's track and its fill, which the
    // bar's clip uncovers from the left.
    {"header_counter_coins.png",      "", 86, 28, Counter},
    {"header_counter_gems.png",       "", 70, 28, Counter},
    {"header_counter_exp.png",        "", 80, 28, Counter},
    {"header_counter_food.png",       "", 72, 28, Counter},
    {"header_counter_population.png", "", 60, 28, Counter},
    {"header_exp_track.png",          "", 50, 6,  Track},
    {"header_exp_fill.png",           "", 50, 6,  Ready},
    // The achievements button (40 square) and the count badges over it (20) and over a bottom
    // bar button (14), whose buttons write the count.
    {"hud_button_achievements.png", "\U0001F3C6", 40, 40, Plated},  // trophy
    {"hud_badge.png",               "",            20, 20, Disc},
    {"hud_badge_small.png",         "",            14, 14, Disc},
    // The game screen's own row along its foot, and the row a neighbour's valley shows.
    {"hud_row_menu.png",     "\uF0C9",     kRowWidth, kRowHeight, Titled, OverTitle, art::kSymbolFont},  // bars
    {"hud_row_friends.png",  "\U0001F465", kRowWidth, kRowHeight, Titled, OverTitle},  // busts
    {"hud_row_camera.png",   "\U0001F4F7", kRowWidth, kRowHeight, Titled, OverTitle},  // camera
    {"hud_row_lab.png",      "\U0001F9EA", kRowWidth, kRowHeight, Titled, OverTitle},  // test tube
    {"hud_row_move.png",     "\u270B",     kRowWidth, kRowHeight, Titled, OverTitle},  // raised hand
    {"hud_row_market.png",   "\U0001F3EA", kRowWidth, kRowHeight, Titled, OverTitle},  // shop
    {"hud_row_home.png",     "\U0001F3E0", kRowWidth, kRowHeight, Titled, OverTitle},  // house
    {"hud_row_comments.png", "\U0001F4AC", kRowWidth, kRowHeight, Titled, OverTitle},  // speech balloon
    {"hud_row_gifts.png",    "\U0001F381", kRowWidth, kRowHeight, Titled, OverTitle},  // wrapped gift
    // The game screen's buttons: its bottom bar's (contextMenu.json and the game controller's
    // menus), the quest button's, and the market mode's.
    {"hud_button_goals.png",             "\U0001F4DC", kHudWidth, kHudHeight, Plated},  // scroll
    {"hud_button_addegg.png",            "\U0001F95A", kHudWidth, kHudHeight, Plated},  // egg
    {"hud_button_eggready.png",          "\U0001F95A", kHudWidth, kHudHeight, Ready},
    {"hud_button_album.png",             "\U0001F4D6", kHudWidth, kHudHeight, Plated},  // open book
    {"hud_button_albumready.png",        "\U0001F4D6", kHudWidth, kHudHeight, Ready},
    {"hud_button_breed.png",             "\U0001F49E", kHudWidth, kHudHeight, Plated},  // revolving hearts
    {"hud_button_breedready.png",        "\U0001F49E", kHudWidth, kHudHeight, Ready},
    {"hud_button_2nd_breed_activate.png","\U0001F495", kHudWidth, kHudHeight, Plated},  // two hearts
    {"hud_button_adventure.png",         "\U0001F9ED", kHudWidth, kHudHeight, Plated},  // compass
    {"hud_button_adventureready.png",    "\U0001F9ED", kHudWidth, kHudHeight, Ready},
    {"hud_button_craft.png",             "\U0001F528", kHudWidth, kHudHeight, Plated},  // hammer
    {"hud_button_craftready.png",        "\U0001F528", kHudWidth, kHudHeight, Ready},
    {"hud_button_morphready.png",        "\U0001F98B", kHudWidth, kHudHeight, Ready},   // butterfly
    {"hud_button_checktime.png",         "\u23F0",     kHudWidth, kHudHeight, Plated},  // alarm clock
    {"hud_button_repower.png",           "\U0001F50B", kHudWidth, kHudHeight, Plated},  // battery
    {"hud_button_clear.png",             "\U0001FA93", kHudWidth, kHudHeight, Plated},  // axe
    {"hud_button_dragon.png",            "\U0001F409", kHudWidth, kHudHeight, Plated},  // dragon
    {"hud_button_stable.png",            "\U0001F6D6", kHudWidth, kHudHeight, Plated},  // hut
    {"hud_button_heal.png",              "\U0001FA79", kHudWidth, kHudHeight, Plated},  // bandage
    {"hud_button_plant.png",             "\U0001F331", kHudWidth, kHudHeight, Plated},  // seedling
    {"hud_button_upgrade.png",           "\u2B06",     kHudWidth, kHudHeight, Plated},  // up arrow
    {"hud_button_goldcave.png",          "\U0001F48E", kHudWidth, kHudHeight, Plated},  // gem stone
    {"hud_button_goldcave_collect.png",  "\U0001F48E", kHudWidth, kHudHeight, Ready},
    {"hud_button_mine.png",              "\u26CF",     kHudWidth, kHudHeight, Plated},  // pick
    {"hud_button_collect_coins.png",     "\U0001FA99", kHudWidth, kHudHeight, Ready},   // coin
    {"hud_button_collect_coins_boosted.png", "\U0001F4B0", kHudWidth, kHudHeight, Ready},  // money bag
    {"hud_button_collect_food.png",      "\U0001F356", kHudWidth, kHudHeight, Ready},   // meat on bone
    {"hud_button_trade.png",             "\U0001F91D", kHudWidth, kHudHeight, Plated},  // handshake
    {"hud_button_collect_trade.png",     "\U0001F91D", kHudWidth, kHudHeight, Ready},
    {"hud_button_finish.png",            "\u23E9",     kHudWidth, kHudHeight, Plated},  // fast forward
    {"hud_button_speedupadventure.png",  "\u23E9",     kHudWidth, kHudHeight, Plated},
    {"hud_button_speedupbreed.png",      "\u23E9",     kHudWidth, kHudHeight, Plated},
    {"hud_button_speedupclear.png",      "\u23E9",     kHudWidth, kHudHeight, Plated},
    {"hud_button_speedupcraft.png",      "\u23E9",     kHudWidth, kHudHeight, Plated},
    {"hud_button_speedupegg.png",        "\u23E9",     kHudWidth, kHudHeight, Plated},
    {"hud_button_speedupfood.png",       "\u23E9",     kHudWidth, kHudHeight, Plated},
    {"hud_button_speedupmorph.png",      "\u23E9",     kHudWidth, kHudHeight, Plated},
    {"hud_button_speeduptrade.png",      "\u23E9",     kHudWidth, kHudHeight, Plated},
    {"hud_button_info.png",              "\u2139",     kHudWidth, kHudHeight, Plated},  // information
    {"hud_button_move.png",              "\u270B",     kHudWidth, kHudHeight, Plated},  // raised hand
    {"hud_button_done.png",              "\u2705",     kHudWidth, kHudHeight, Plated},  // check mark
    {"hud_button_cancel.png",            "\u274C",     kHudWidth, kHudHeight, Plated},  // cross mark
    {"hud_button_back.png",              "\u2B05",     kHudWidth, kHudHeight, Plated},  // left arrow
    {"hud_button_storage.png",           "\U0001F4E6", kHudWidth, kHudHeight, Plated},  // package
    {"hud_button_arena.png",             "\u2694",     kHudWidth, kHudHeight, Plated},  // crossed swords
    {"hud_button_market.png",            "\U0001F3EA", kHudWidth, kHudHeight, Plated},  // shop
    {"hud_button_home.png",              "\U0001F3E0", kHudWidth, kHudHeight, Plated},  // house
    {"hud_button_switchboard.png",       "\U0001F500", kHudWidth, kHudHeight, Plated},  // twisted arrows
    {"hud_button_comments.png",          "\U0001F4AC", kHudWidth, kHudHeight, Plated},  // speech balloon
    {"hud_button_gift.png",              "\U0001F381", kHudWidth, kHudHeight, Plated},  // wrapped gift
    {"hud_button_invite.png",            "\u2709",     kHudWidth, kHudHeight, Plated},  // envelope
    {"tools_market_button.png",          "\U0001F3EA", 56, 56, Plated},
    // The edit mode's overlay over the selected cell: its buttons' plate (56 x 40) and the
    // pictures laid over them (32), which dim with their buttons.
    {"modify_button.png", "",           56, 40, Plated},
    {"modify_rotate.png", "\uF01E",     32, 32, Tab, Middle, art::kSymbolFont},  // rotate right, white on blue
    {"modify_store.png",  "\U0001F4E6", 32, 32},  // package
    {"modify_sell.png",   "\U0001FA99", 32, 32},  // coin
    {"modify_move.png",   "\u270B",     32, 32},  // raised hand, as the game screen's Move
    // The tool mode's button (56 square) while the player plows or harvests fields, and the
    // picture a plowed or harvested field answers, on soil.
    {"plow_button.png",    "\U0001F69C", 56, 56, Plated},  // tractor
    {"harvest_button.png", "\U0001F33E", 56, 56, Plated},  // sheaf of rice
    {"plowed.png",         "\U0001F69C", 40, 40, Track},
    {"harvested.png",      "\U0001F33E", 40, 40, Track},
    // The game screen's notice button (48 square), for a notice that names no icon of its own.
    {"notice_news_button.png", "\U0001F4F0", 48, 48, Plated},  // newspaper
    // A creature's button in a habitat's menu is drawn under its mask: a shade, and a badge for
    // where the creature is or why it cannot go, the bottom bar's button size.
    {"hud_dragon_exhausted_mask.png",     "\U0001F634", kHudWidth, kHudHeight, Veil, Badge},  // sleeping face
    {"hud_dragon_breeding_mask.png",      "\U0001F49E", kHudWidth, kHudHeight, Veil, Badge},  // revolving hearts
    {"hud_dragon_metamorphosis_mask.png", "\U0001F98B", kHudWidth, kHudHeight, Veil, Badge},  // butterfly
    {"hud_dragon_arena_mask.png",         "\U0001F3DF", kHudWidth, kHudHeight, Veil, Badge},  // stadium
    {"hud_dragon_adventure_mask.png",     "\U0001F9ED", kHudWidth, kHudHeight, Veil, Badge},  // compass
    {"hud_dragon_heal_mask.png",          "\U0001FA79", kHudWidth, kHudHeight, Veil, Badge},  // bandage
    // The cross-promotion button's picture after its animation (60 square).
    {"crosspromo_tavrel_button.png", "\U0001F3AE", 60, 60, Plated},  // video game
    // A neighbour's board's gift button, titled "Gift", and greyed while no gift can go.
    {"gifting_send_gift_button.png",          "\U0001F381", 60, 40, OnBoard, Corner},
    {"gifting_send_gift_button_disabled.png", "\U0001F381", 60, 40, OnBoard, Corner, art::kColourFont, true},
    // The main menu's doors, 80 points square, their titles across the middle.
    {"main_news_button.png",    "\U0001F4F0", 80, 80, Plated, Above},  // newspaper
    {"main_social_button.png",  "\U0001F465", 80, 80, Plated, Above},  // busts
    {"main_profile_button.png", "\U0001F464", 80, 80, Plated, Above},  // bust
    {"main_storage_button.png", "\U0001F4E6", 80, 80, Plated, Above},  // package
    {"main_album_button.png",   "\U0001F4F7", 80, 80, Plated, Above},  // camera
    {"main_settings_button.png",  "\u2699",     80, 80, Plated, Above},  // gear
    {"main_help_button.png",      "\u2753",     80, 80, Plated, Above},  // question mark
    {"main_catalogue_button.png", "\U0001F4D6", 80, 80, Plated, Above},  // open book
    {"main_invite_button.png",    "\u2709",     80, 34, Plated, Left},   // envelope, beside the title
    // The express store's tabs with the player's amounts on them (the creature page's food
    // button too); a message dialog's header behind its title; the creature page's
    // experience bar's track.
    {"header_money.png",          "\U0001F48E", 110, 32, Tab,    Left},
    {"header_money_selected.png", "\U0001F48E", 110, 32, Chosen, Left},
    {"header_coins.png",          "\U0001FA99", 110, 32, Tab,    Left},
    {"header_coins_selected.png", "\U0001FA99", 110, 32, Chosen, Left},
    {"header_food.png",           "\U0001F356", 110, 32, Tab,    Left},
    {"header_food_selected.png",  "\U0001F356", 110, 32, Chosen, Left},
    {"header_success.png",        "\U0001F3C6", 100, 40, Ready,  Above},  // trophy
    {"header_failure.png",        "\u26A0",     100, 40, Alert,  Above},  // warning
    {"header_dragon_exp.png",     "\u2B50",     276, 12, Track,  End},    // star
    {"details_exp_fill.png",      "",           276, 12, Ready},  // the fill over that track, as long
    // The finished trade's dialog, for what came back (its picture view is 100 square).
    {"trade_success.png", "\U0001F91D", 100, 100},  // handshake
    // The express store's price buttons: a product of gems, an item paid in gems.
    {"buy_gems_constructable.png", "\U0001F48E", 80, 32, Ready, Corner},
    {"buy_gems_mining_tools.png",  "\U0001F48E", 80, 32, Ready, Corner},
    // The market's and the gift page's tabs: "all" (the gift page's, 60 x 30), each market
    // category's "all" (the creatures' and habitats' bar titles it "All" on 48 x 24, the
    // others' bar is 60 x 24) and the gift categories (apps/devserver/world: its categorySlots
    // and giftCategories).
    {"category_all_button.png",            kEverything,  60, 30, Tab,    Middle, art::kSymbolFont},
    {"category_all_button_selected.png",   kEverything,  60, 30, Chosen, Middle, art::kSymbolFont},
    {"category1-0_button.png",             "\U0001F409", 48, 24, Tab,    Left},    // dragon: creatures
    {"category1-0_button_selected.png",    "\U0001F409", 48, 24, Chosen, Left},
    {"category2-0_button.png",             "\u26F2",     60, 24, Tab},             // fountain: decorations
    {"category2-0_button_selected.png",    "\u26F2",     60, 24, Chosen},
    {"category3-0_button.png",             "\U0001F3DB", 60, 24, Tab},             // classical building: buildings
    {"category3-0_button_selected.png",    "\U0001F3DB", 60, 24, Chosen},
    {"category4-0_button.png",             "\U0001F3DE", 48, 24, Tab,    Left},    // national park: habitats
    {"category4-0_button_selected.png",    "\U0001F3DE", 48, 24, Chosen, Left},
    {"category5-0_button.png",             "\U0001F3EE", 60, 24, Tab},             // lantern: ornaments
    {"category5-0_button_selected.png",    "\U0001F3EE", 60, 24, Chosen},
    {"category22_button.png",              "\U0001FAB5", 60, 30, Tab},             // wood: materials
    {"category22_button_selected.png",     "\U0001FAB5", 60, 30, Chosen},
    // The subcategory tabs' backgrounds under their titles: the market's and the adventure and
    // crafting pages' (their "All" buttons 60 x 30, the flexible bar's 40 high), the shop's
    // "All" (64 x 44), and the storage page's tabs (70 x 40), its "all items" and one for each
    // of the world's storageCategories entries ("CATEGORY-SUBCATEGORY"; 22 links to the fire
    // crucible and the silo).
    {"category_button.png",                     "\U0001F3F7", 80, 40, Tab,    Above},  // label
    {"category_button_selected.png",            "\U0001F3F7", 80, 40, Chosen, Above},
    {"adventure_category_button.png",           "\U0001F9ED", 60, 30, Tab,    Left},   // compass
    {"adventure_category_button_selected.png",  "\U0001F9ED", 60, 30, Chosen, Left},
    {"craft_category1_button.png",              "\U0001F6E0", 60, 30, Tab,    Left},   // hammer and wrench
    {"craft_category1_button_selected.png",     "\U0001F6E0", 60, 30, Chosen, Left},
    {"shop1-0_button.png",                      kEverything,   64, 44, Tab,    Above, art::kSymbolFont},
    {"shop1-0_button_selected.png",             kEverything,   64, 44, Chosen, Above, art::kSymbolFont},
    {"shop_category0.png",                      kEverything,   70, 40, Tab,    Above, art::kSymbolFont},
    {"shop_category0_selected.png",             kEverything,   70, 40, Chosen, Above, art::kSymbolFont},
    {"storage_category_1_0_button.png",         "\U0001F409", 70, 40, Tab,    Above},  // dragon: creatures
    {"storage_category_1_0_button_selected.png", "\U0001F409", 70, 40, Chosen, Above},
    {"storage_category_5_0_button.png",         "\U0001F3EE", 70, 40, Tab,    Above},  // lantern: ornaments
    {"storage_category_5_0_button_selected.png", "\U0001F3EE", 70, 40, Chosen, Above},
    {"storage_category_22_1_button.png",        "\U0001F525", 70, 40, Tab,    Above},  // fire: the fire crucible
    {"storage_category_22_1_button_selected.png", "\U0001F525", 70, 40, Chosen, Above},
    {"storage_category_22_2_button.png",        "\U0001F33D", 70, 40, Tab,    Above},  // ear of maize: the silo
    {"storage_category_22_2_button_selected.png", "\U0001F33D", 70, 40, Chosen, Above},
    // The social invite header's Facebook button (100 x 32), greyed once connected.
    {"invite_facebook_button.png",          "\uF09A", 100, 32, Tab, Left, art::kSymbolFont},
    {"invite_facebook_button_disabled.png", "\uF09A", 100, 32, Tab, Left, art::kSymbolFont, true},
    // Rewards not told before they come: a mastery set's (its row's 48) and a trade's loot (60).
    {"mastery_set_mystery_reward.png", "\u2753", 48, 48, Plated},  // question mark
    {"thumb_mystery_item.png",         "\u2753", 60, 60, Plated},
    // The island a permit opens, in its confirm dialog (60).
    {"new_island_thumb.png", "\U0001F3DD", 60, 60, Plated},  // desert island
    // The achievements' pictures by type ("icon_%d.png", the unlock dialog's 80) for each type
    // the game counts: harvests, neighbours, gifts sent and accepted, waterings, gems and coins
    // spent, food collected; and by rank ("rank_%d.png", the row's 52): none yet, bronze,
    // silver, gold.
    {"icon_10.png", "\U0001F33E", 80, 80, Plated},  // sheaf of rice
    {"icon_20.png", "\U0001F3D8", 80, 80, Plated},  // houses: neighbours
    {"icon_30.png", "\U0001F381", 80, 80, Plated},  // wrapped gift
    {"icon_40.png", "\U0001F380", 80, 80, Plated},  // ribbon
    {"icon_50.png", "\U0001F4A7", 80, 80, Plated},  // droplet
    {"icon_60.png", "\U0001F48E", 80, 80, Plated},  // gem stone
    {"icon_70.png", "\U0001F4B0", 80, 80, Plated},  // money bag
    {"icon_80.png", "\U0001F356", 80, 80, Plated},  // meat on bone
    {"rank_0.png",  "\U0001F512", 52, 52},  // locked
    {"rank_1.png",  "\U0001F949", 52, 52},  // third place medal
    {"rank_2.png",  "\U0001F948", 52, 52},  // second place medal
    {"rank_3.png",  "\U0001F947", 52, 52},  // first place medal
};
// clang-format on

art::Face faceOf(Under under) {
    using namespace art::palette;
    switch (under) {
        case Bare: return {};
        case Plated: return art::plate();
        case Ready: return art::readyPlate();
        case OnBoard: return art::boardFace(art::readyPlate());
        case Tab: return art::roundedFace(kBlue, kBlueEdge);
        case Chosen: return art::readyPlate();
        case Track: return art::roundedFace(kPlateEdge, kDark);
        case Alert: return art::roundedFace(kAlert, kAlertEdge);
        case Counter:
            // A pill of the panels' rim brown darkening to its foot, in a gold rim: a white
            // count reads on it.
            return [](cairo_t* cr, double w, double h) {
                const double line = h / 14;
                art::roundedRectangle(cr, line / 2, line / 2, w - line, h - line, h / 2);
                cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
                cairo_pattern_add_color_stop_rgb(shade, 0, kPanelEdge.r, kPanelEdge.g, kPanelEdge.b);
                cairo_pattern_add_color_stop_rgb(shade, 1, kDark.r, kDark.g, kDark.b);
                cairo_set_source(cr, shade);
                cairo_fill_preserve(cr);
                cairo_pattern_destroy(shade);
                cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
                cairo_set_line_width(cr, line);
                cairo_stroke(cr);
            };
        case Disc:
            // Red in a white ring, as count badges are.
            return [](cairo_t* cr, double w, double h) {
                const double radius = std::min(w, h) / 2, line = radius / 5;
                cairo_arc(cr, w / 2, h / 2, radius - line / 2, 0, 2 * M_PI);
                cairo_set_source_rgb(cr, kAlert.r, kAlert.g, kAlert.b);
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, kLight.r, kLight.g, kLight.b);
                cairo_set_line_width(cr, line);
                cairo_stroke(cr);
            };
        case Titled:
            // The cream plate, its foot inside the rim dark, where a white title reads.
            return [](cairo_t* cr, double w, double h) {
                art::plate()(cr, w, h);
                const double line = std::min(w, h) / 20;
                art::roundedRectangle(cr, line, line, w - 2 * line, h - 2 * line, std::min(w, h) / 5 - line / 2);
                cairo_clip(cr);
                cairo_rectangle(cr, 0, h * (1 - kRowTitle / kRowHeight), w, h);
                cairo_set_source_rgb(cr, kDark.r, kDark.g, kDark.b);
                cairo_fill(cr);
            };
        case Veil:
            // The plate's outline, so the shade lies on the button it dims and not past it.
            return [](cairo_t* cr, double w, double h) {
                art::roundedRectangle(cr, 0, 0, w, h, std::min(w, h) / 5);
                cairo_set_source_rgba(cr, kDark.r, kDark.g, kDark.b, 0.45);
                cairo_fill(cr);
            };
    }
    return {};
}

// Where the glyph's drawn part is centred and the length of its longer side, in points.
struct Spot {
    double x, y, side;
};

Spot spotOf(const Icon& icon) {
    const double w = icon.width, h = icon.height, shorter = std::min(w, h);
    switch (icon.place) {
        case Middle: return {w / 2, h / 2, (icon.under == Bare ? 0.9 : 0.68) * shorter};  // two thirds of a plate
        case Left: return {0.45 * h, h / 2, 0.55 * h};
        case Above: return {w / 2, 0.24 * shorter, 0.32 * shorter};
        case Corner: return {0.3 * h, 0.3 * h, 0.42 * h};
        case End: return {w - 0.5 * h, h / 2, 0.9 * h};
        case Badge: return {w - 0.3 * h, h - 0.3 * h, 0.5 * h};
        case OverTitle: return {w / 2, (h - kRowTitle) / 2 + 1, 0.8 * (h - kRowTitle)};
    }
    return {w / 2, h / 2, shorter};
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Each pixel its grey of equal lightness (premultiplied, it stays so).
void greyOut(cairo_surface_t* surface) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            const uint32_t p = row[x];
            const uint32_t grey = (299 * ((p >> 16) & 0xff) + 587 * ((p >> 8) & 0xff) + 114 * (p & 0xff)) / 1000;
            row[x] = (p & 0xff000000u) | (grey << 16) | (grey << 8) | grey;
        }
    }
    cairo_surface_mark_dirty(surface);
}

// The icon at `scale`: its face over the whole picture, then its glyph (if any) drawn in a
// square of its own laid where its place says; nullptr, with the reason, when the font fails.
cairo_surface_t* drawIcon(const Icon& icon, int scale, std::string& error) {
    art::Picture face;
    face.fileName = icon.fileName;
    face.width = icon.width;
    face.height = icon.height;
    face.face = faceOf(icon.under);
    Surface picture(art::drawPicture(face, scale, error), cairo_surface_destroy);
    if (!picture || !*icon.glyph) return picture.release();
    const Spot spot = spotOf(icon);
    art::Picture glyph;
    glyph.fileName = icon.fileName;
    glyph.width = glyph.height = static_cast<int>(std::ceil(spot.side));
    glyph.glyph = icon.glyph;
    glyph.font = icon.font;
    glyph.glyphShare = spot.side / glyph.width;
    if (icon.under == Tab || icon.under == Chosen) glyph.glyphColour = art::palette::kLight;  // a symbol on a coloured tab
    Surface drawn(art::drawPicture(glyph, scale, error), cairo_surface_destroy);
    if (!drawn) return nullptr;
    cairo_t* cr = cairo_create(picture.get());
    const double corner = glyph.width / 2.0;  // whole pixels, for a sharp glyph
    cairo_set_source_surface(cr, drawn.get(), std::round((spot.x - corner) * scale), std::round((spot.y - corner) * scale));
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.get());
    if (icon.greyed) greyOut(picture.get());
    return picture.release();
}

}  // namespace

// The table's icons, then the players' faces in the social lists, one a shipped avatar.
const std::vector<Icon>& icons() {
    static const std::vector<Icon> all = [] {
        std::vector<Icon> list(std::begin(kIcons), std::end(kIcons));
        for (const AvatarFace& avatar : kAvatarFaces)
            list.push_back({std::string("avatar_") + avatar.name + "_thumb.png", avatar.glyph, 48, 48, Plated});
        return list;
    }();
    return all;
}

std::vector<std::string> iconArtFiles() {
    std::vector<std::string> names;
    for (const Icon& icon : icons()) names.push_back(icon.fileName);
    return names;
}

bool writeIconArt(const std::string& folder, std::string& error) {
    for (const Icon& icon : icons())
        for (const int scale : {1, 2}) {
            Surface picture(drawIcon(icon, scale, error), cairo_surface_destroy);
            if (!picture) return false;
            const std::string path = folder + "/" + art::withScale(icon.fileName, scale);
            if (cairo_surface_write_to_png(picture.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
                error = "cannot write " + path;
                return false;
            }
        }
    return true;
}
