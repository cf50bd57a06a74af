#include "apps/client/IconArt.h"

#include "apps/art/GlyphArt.h"

namespace {

// What lies under a glyph: nothing, or a button's rounded plate, cream or, for a button that
// says something is ready, green.
enum Under { Bare, Plated, Ready };

struct Icon {
    const char* fileName;
    const char* glyph;  // UTF-8
    int points;         // the side of the square picture
    Under under = Bare;
};

// clang-format off
constexpr Icon kIcons[] = {
    {"coins_small.png",  "\U0001FA99", 24},  // coin
    {"coins_xsmall.png", "\U0001FA99", 24},
    {"coin_xsmall.png",  "\U0001FA99", 24},
    {"gem_small.png",    "\U0001F48E", 24},  // gem stone
    {"gem_xsmall.png",   "\U0001F48E", 24},
    {"food_small.png",   "\U0001F356", 24},  // meat on bone
    {"food_xsmall.png",  "\U0001F356", 24},
    {"exp_small.png",    "\u2B50",     24},  // star
    {"water_small.png",  "\U0001F4A7", 24},  // droplet
    {"karma_small.png",  "\U0001F496", 24},  // sparkling heart
    // The game screen's buttons.
    {"hud_button_goals.png",             "\U0001F4DC", 48, Plated},       // scroll
    {"hud_button_addegg.png",            "\U0001F95A", 48, Plated},       // egg
    {"hud_button_eggready.png",          "\U0001F95A", 48, Ready},
    {"hud_button_album.png",             "\U0001F4D6", 48, Plated},       // open book
    {"hud_button_albumready.png",        "\U0001F4D6", 48, Ready},
    {"hud_button_breed.png",             "\U0001F49E", 48, Plated},       // revolving hearts
    {"hud_button_breedready.png",        "\U0001F49E", 48, Ready},
    {"hud_button_adventureready.png",    "\U0001F9ED", 48, Ready},  // compass
    {"hud_button_craftready.png",        "\U0001F528", 48, Ready},  // hammer
    {"hud_button_morphready.png",        "\U0001F98B", 48, Ready},  // butterfly
    {"hud_button_checktime.png",         "\u23F0",     48, Plated},       // alarm clock
    {"hud_button_clear.png",             "\U0001FA93", 48, Plated},       // axe
    {"hud_button_dragon.png",            "\U0001F409", 48, Plated},       // dragon
    {"hud_button_stable.png",            "\U0001F3E0", 48, Plated},       // house
    {"hud_button_heal.png",              "\U0001FA79", 48, Plated},       // bandage
    {"hud_button_plant.png",             "\U0001F331", 48, Plated},       // seedling
    {"hud_button_upgrade.png",           "\u2B06",     48, Plated},       // up arrow
    {"hud_button_goldcave.png",          "\u26CF",     48, Plated},       // pick
    {"hud_button_goldcave_collect.png",  "\U0001F4B0", 48, Ready},  // money bag
    {"hud_button_finish.png",            "\u23E9",     48, Plated},       // fast forward
    {"hud_button_speedupadventure.png",  "\u23E9",     48, Plated},
    {"hud_button_speedupbreed.png",      "\u23E9",     48, Plated},
    {"hud_button_speedupclear.png",      "\u23E9",     48, Plated},
    {"hud_button_speedupcraft.png",      "\u23E9",     48, Plated},
    {"hud_button_speedupegg.png",        "\u23E9",     48, Plated},
    {"hud_button_speedupmorph.png",      "\u23E9",     48, Plated},
    // The players' faces in the social lists, one a shipped avatar.
    {"avatar_female_1_thumb.png", "\U0001F469",                       48, Plated},  // woman
    {"avatar_female_2_thumb.png", "\U0001F469\U0001F3FB",             48, Plated},  // with the five skin tones
    {"avatar_female_3_thumb.png", "\U0001F469\U0001F3FC",             48, Plated},
    {"avatar_female_4_thumb.png", "\U0001F469\U0001F3FD",             48, Plated},
    {"avatar_female_5_thumb.png", "\U0001F469\U0001F3FE",             48, Plated},
    {"avatar_female_6_thumb.png", "\U0001F469\U0001F3FF",             48, Plated},
    {"avatar_male_1_thumb.png",   "\U0001F468",                       48, Plated},  // man
    {"avatar_male_2_thumb.png",   "\U0001F468\U0001F3FD",             48, Plated},
    {"avatar_male_3_thumb.png",   "\U0001F468\U0001F3FF",             48, Plated},
};
// clang-format on

art::Picture pictureOf(const Icon& icon) {
    art::Picture picture;
    picture.fileName = icon.fileName;
    picture.width = picture.height = icon.points;
    picture.glyph = icon.glyph;
    if (icon.under != Bare) {
        picture.face = icon.under == Ready ? art::readyPlate() : art::plate();
        picture.glyphShare = 0.68;  // two thirds of the plate
    }
    return picture;
}

}  // namespace

std::vector<std::string> iconArtFiles() {
    std::vector<std::string> names;
    for (const Icon& icon : kIcons) names.push_back(icon.fileName);
    return names;
}

bool writeIconArt(const std::string& folder, std::string& error) {
    for (const Icon& icon : kIcons)
        if (!art::writePicture(pictureOf(icon), folder, error)) return false;
    return true;
}
