#include "vannic/framework/Board/BoardServices.h"

DEFINE_CLASS(BoardServices)
