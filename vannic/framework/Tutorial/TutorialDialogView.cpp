#include "vannic/framework/Tutorial/TutorialDialogView.h"

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Shell/TutorialHelper.h"

BEGIN_METHODS(TutorialDialogView)
METHOD("showWithDelegate:", &TutorialDialogView::showWithDelegate)
METHOD("show", &TutorialDialogView::show)
METHOD("showWithDelay:", &TutorialDialogView::showWithDelay)
METHOD("doTimer:", &TutorialDialogView::doTimer)
METHOD("flashTutorialArrow", &TutorialDialogView::flashTutorialArrow)
METHOD("setupWithDictionary:", &TutorialDialogView::setupWithDictionary)
METHOD("tick", &TutorialDialogView::tick)
END_METHODS

TutorialDialogView::TutorialDialogView() = default;

TutorialDialogView::~TutorialDialogView() {
    if (timer_) timer_->invalidate();
}

void TutorialDialogView::setTimer(const Ref<Timer>& timer) {
    if (timer_ && timer_ != timer) timer_->invalidate();
    timer_ = timer;
}

void TutorialDialogView::setTutorialArrowImageView(const Ref<UIImageView>& arrow) {
    tutorialArrowImageView_ = arrow;
    if (arrow) arrow->setHidden(true);
}

void TutorialDialogView::showWithDelegate(Object* delegate) {
    if (tutorialDelay_ > 0) {
        // The loop holds the timer, not the dialog: a dialog let go stops its flash.
        WeakRef<TutorialDialogView> weak(this);
        setTimer(RunLoop::main().scheduleTimer(tutorialDelay_, 0, [weak] {
            if (Ref<TutorialDialogView> dialog = weak.lock()) dialog->doTimer(dialog->timer_);
        }));
    } else if (tutorialDelay_ == 0) {
        doTimer(nullptr);
    }
    XibDialogView::showWithDelegate(delegate);
}

void TutorialDialogView::showWithDelay(float seconds) {
    WeakRef<TutorialDialogView> weak(this);
    RunLoop::main().perform(nullptr, [weak] {
        if (Ref<TutorialDialogView> dialog = weak.lock()) dialog->show();
    }, seconds);
}

void TutorialDialogView::doTimer(const Ref<Object>&) {
    timer_ = nullptr;
    flashTutorialArrow();
}

void TutorialDialogView::flashTutorialArrow() {
    if (!tutorialArrowImageView_) return;
    tutorialArrowImageView_->setHidden(false);
    TutorialHelper::service()->flashArrow(tutorialArrowImageView_, kArrowFlashRepeatCount);
}
