#include "vannic/framework/Tutorial/Tutorial.h"

void registerTutorialClasses() {
    registerClass<TutorialParseBase>();
    registerClass<TutorialDialogView>();
    registerClass<MiniTutorialDialogViewBase>();
    registerClass<MiniTutorialManagerBase>();
}
