#pragma once
// One step of the board rating's targets: from `level` on, the targets of the rating
// criteria, as decimal numbers separated by "," in the criteria's fixed order. The game
// context keeps the steps by the decimal text of their level.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

#define BOARD_RATING_FIELDS(F, G, S, A) \
    F(int32_t, level, setLevel)         \
    F(String, ratingParams, setRatingParams)

class BoardRating : public ModelObject {
    DECLARE_SHELL_MODEL(BoardRating, ModelObject, BOARD_RATING_FIELDS)
public:
    BoardRating() = default;
};
