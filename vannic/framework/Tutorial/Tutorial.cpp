#include "vannic/framework/Tutorial/Tutorial.h"

void registerTutorialClasses() {
    registerClass<TutorialParseBase>();
    registerClass<TutorialDialogView>();
    registerClass<MiniTutorialDialogViewBase>();
    registerClass<MiniTutorialManagerBase>();
    registerClass<TutorialArrowModel>();
    registerClass<TutorialArrowDriveStar>();
    registerClass<TutorialOverlayView>();
    registerClass<TutorialVisitDialogView>();
    registerClass<GuideOverlayView>();
    registerClass<FullScreenGuideOverlayView>();
    registerClass<FullScreenIntroView>();
    registerClass<FullScreenTutorialIntroView>();
}
