#pragma once
// The tutorial's step machine and its dialog base.

#include "vannic/framework/Tutorial/TutorialDialogView.h"
#include "vannic/framework/Tutorial/TutorialParseBase.h"

void registerTutorialClasses();
