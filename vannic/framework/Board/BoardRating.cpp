#include "vannic/framework/Board/BoardRating.h"

DEFINE_CLASS(BoardRating)
