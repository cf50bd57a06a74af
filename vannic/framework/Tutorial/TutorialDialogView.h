#pragma once
// The base of every dialog the tutorial opens or points into: a tutorial arrow inside the
// dialog that starts flashing a set time after the dialog is shown (-1, the start value,
// never; 0 at once). The flash timer runs on the main run loop, fires at most once per
// showing and stops with the dialog. Showing itself is the toolkit dialog's. Main thread
// only.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class TutorialDialogView : public XibDialogView {
    DECLARE_CLASS(TutorialDialogView, XibDialogView)
public:
    // The repeat count of the arrow's flash.
    static constexpr float kArrowFlashRepeatCount = 20.5f;

    TutorialDialogView();
    ~TutorialDialogView() override;

    float tutorialDelay() const { return tutorialDelay_; }
    void setTutorialDelay(float delay) { tutorialDelay_ = delay; }
    const Ref<Timer>& timer() const { return timer_; }
    void setTimer(const Ref<Timer>& timer);
    const Ref<UIImageView>& tutorialArrowImageView() const { return tutorialArrowImageView_; }
    void setTutorialArrowImageView(const Ref<UIImageView>& arrow);

    // Arms the arrow's flash for this showing, then shows the dialog with the delegate.
    void showWithDelegate(Object* delegate);
    // showWithDelegate with the current delegate.
    void show() { showWithDelegate(delegate()); }
    // show, that many seconds from now.
    void showWithDelay(float seconds);
    void doTimer(const Ref<Object>& timer);
    // Unhides the arrow and has the tutorial flash it.
    void flashTutorialArrow();

    // What the tutorial's own dialogs fill in.
    virtual void setupWithDictionary(const Ref<Object>& dictionary) { (void)dictionary; }
    virtual void tick() {}

private:
    float tutorialDelay_ = -1;
    Ref<Timer> timer_;
    Ref<UIImageView> tutorialArrowImageView_;
};
