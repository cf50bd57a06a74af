#include "vannic/lumora/Board/Cell.h"

DEFINE_CLASS(Cell)
