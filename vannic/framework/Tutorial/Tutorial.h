#pragma once
// The tutorial's step machine, its dialog base and the mini tutorials.

#include "vannic/framework/Tutorial/MiniTutorial.h"
#include "vannic/framework/Tutorial/TutorialDialogView.h"
#include "vannic/framework/Tutorial/TutorialParseBase.h"

void registerTutorialClasses();
