#pragma once
// The shipped avatars' faces from the colour icon font, by the name the client gives each
// avatar ("female_1" for avatar_female_1_*.png): one table, so that every look of an avatar
// (its picture, its thumbnail, its selected picture) shows the same face, and each avatar a
// person of its own.

struct AvatarFace {
    const char* name;   // gender_index
    const char* glyph;  // UTF-8
};

inline constexpr AvatarFace kAvatarFaces[] = {
    {"female_1", "\U0001F469"},                          // woman
    {"female_2", "\U0001F469\u200D\U0001F9B0"},          // woman: red hair
    {"female_3", "\U0001F469\U0001F3FD\u200D\U0001F9B1"},  // woman: medium skin tone, curly hair
    {"female_4", "\U0001F471\U0001F3FC\u200D\u2640\uFE0F"},  // woman: medium-light skin tone, blond hair
    {"female_5", "\U0001F475\U0001F3FE"},                // old woman: medium-dark skin tone
    {"female_6", "\U0001F469\U0001F3FF\u200D\U0001F9B3"},  // woman: dark skin tone, white hair
    {"male_1", "\U0001F468"},                            // man
    {"male_2", "\U0001F9D4\U0001F3FD\u200D\u2642\uFE0F"},  // man: medium skin tone, beard
    {"male_3", "\U0001F474\U0001F3FF"},                  // old man: dark skin tone
};
