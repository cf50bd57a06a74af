#pragma once
// The tutorial's offer to visit a helpful neighbour: its visit button closes the dialog
// and goes to that player's board. Main thread only.

#include "vannic/framework/UIToolkit/XibDialogView.h"

class TutorialVisitDialogView : public XibDialogView {
    DECLARE_CLASS(TutorialVisitDialogView, XibDialogView)
public:
    TutorialVisitDialogView() = default;
    static Ref<TutorialVisitDialogView> viewWithProfileId(const String& profileId);
    void initWithProfileId(const String& profileId);

    const String& profileId() const { return profileId_; }
    void setProfileId(const String& profileId) { profileId_ = profileId; }
    void visitButtonClicked(Object* sender);

private:
    String profileId_;
};
