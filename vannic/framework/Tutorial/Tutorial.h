#pragma once
// The tutorial's step machine, its dialog base, its views and the mini tutorials.

#include "vannic/framework/Tutorial/GuideViews.h"
#include "vannic/framework/Tutorial/MiniTutorial.h"
#include "vannic/framework/Tutorial/TutorialArrowModel.h"
#include "vannic/framework/Tutorial/TutorialDialogView.h"
#include "vannic/framework/Tutorial/TutorialOverlayView.h"
#include "vannic/framework/Tutorial/TutorialParseBase.h"
#include "vannic/framework/Tutorial/TutorialVisitDialogView.h"

void registerTutorialClasses();
