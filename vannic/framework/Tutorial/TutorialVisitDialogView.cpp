#include "vannic/framework/Tutorial/TutorialVisitDialogView.h"

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"

BEGIN_METHODS(TutorialVisitDialogView)
METHOD("visitButtonClicked:", &TutorialVisitDialogView::visitButtonClicked)
END_METHODS

Ref<TutorialVisitDialogView> TutorialVisitDialogView::viewWithProfileId(const String& profileId) {
    Ref<TutorialVisitDialogView> view = make<TutorialVisitDialogView>();
    view->initWithProfileId(profileId);
    return view;
}

void TutorialVisitDialogView::initWithProfileId(const String& profileId) {
    init();
    profileId_ = profileId;
}

void TutorialVisitDialogView::visitButtonClicked(Object*) {
    const String profileId = profileId_;
    Ref<TutorialVisitDialogView> keep(this);
    dismissed(nullptr);
    if (!profileId.isEmpty())
        performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "gotoFriendsBoardWithId:", {Value(profileId)});
    else
        performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), "complete");
}
