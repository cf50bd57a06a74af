#pragma once
// The shipped avatars' faces from the colour icon font, by the name the client gives each
// avatar ("female_1" for avatar_female_1_*.png): one table, so that every look of an avatar
// (its thumbnail, its selected picture) shows the same face.

struct AvatarFace {
    const char* name;   // gender_index
    const char* glyph;  // UTF-8
};

inline constexpr AvatarFace kAvatarFaces[] = {
    {"female_1", "\U0001F469"},  // woman
    {"female_2", "\U0001F469\U0001F3FB"},  // with the five skin tones
    {"female_3", "\U0001F469\U0001F3FC"},
    {"female_4", "\U0001F469\U0001F3FD"},
    {"female_5", "\U0001F469\U0001F3FE"},
    {"female_6", "\U0001F469\U0001F3FF"},
    {"male_1", "\U0001F468"},  // man
    {"male_2", "\U0001F468\U0001F3FD"},
    {"male_3", "\U0001F468\U0001F3FF"},
};
