#include "vannic/lumora/GameScreen/GameViewController.h"

DEFINE_CLASS(GameViewController)
