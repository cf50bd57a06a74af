#include "vannic/lumora/Board/Board.h"

DEFINE_CLASS(Board)
