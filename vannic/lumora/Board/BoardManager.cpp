#include "vannic/lumora/Board/BoardManager.h"

DEFINE_CLASS(BoardManager)
