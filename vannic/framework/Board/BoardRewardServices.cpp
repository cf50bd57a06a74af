#include "vannic/framework/Board/BoardRewardServices.h"

DEFINE_CLASS(BoardRewardServices)
