#include "vannic/lumora/GameScreen/CreatureTimerView.h"

DEFINE_CLASS(CreatureTimerView)
