#pragma once
// The dialog page of the graphics debug mode: a picker of page and dialog names; Jump
// opens the picked page, or makes the picked dialog and shows it, with a small
// "BackToDebug" button on top that leads back here. Only pages of the screen registry and
// interface-file dialogs are opened: any other name does nothing. Reached as
// "DialogDebugViewController". Main thread only.

#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIPickerView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define DIALOG_DEBUG_VIEW_CONTROLLER_FIELDS(F)                     \
    F(Ref<UIButton>, returnButton, setReturnButton)                \
    F(Ref<UIPickerView>, viewControllerPicker, setViewControllerPicker) \
    F(Ref<UIButton>, jumpButton, setJumpButton)

class DialogDebugViewController : public VannicViewController, public UIPickerViewDataSource, public UIPickerViewDelegate {
    DECLARE_MODEL(DialogDebugViewController, VannicViewController, DIALOG_DEBUG_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "DialogDebugViewController";
    static constexpr const char* kBackTitle = "BackToDebug";

    DialogDebugViewController();
    bool isFullScreen() const override { return true; }
    bool shouldAutorotate() override { return false; }

    // The names to offer, as the hub hands them over (already sorted); texts only.
    void setViewControllerNameList(const Ref<Array>& names);
    const std::vector<String>& viewControllerNameList() const { return names_; }

    void didJumpIntoPage() override;
    void setupLayout();

    long pickerViewNumberOfRowsInComponent(UIPickerView& picker, long component) override;
    String pickerViewTitleForRow(UIPickerView& picker, long row, long component) override;
    Ref<UIView> pickerViewViewForRow(UIPickerView& picker, long row, long component, UIView* reusingView) override;
    void pickerViewDidSelectRow(UIPickerView& picker, long row, long component) override;

    void jumpButtonPressed();
    void jumpToViewController();
    void jumpToDialog();
    void returnFromViewController();
    void returnFromDialog();
    void returnButtonPressed();

    const String& selectedDialogName() const { return selectedDialogName_; }
    ViewControllerBase* selectedViewController() const { return selectedViewController_.get(); }
    XibDialogView* selectedDialogView() const { return selectedDialogView_.get(); }
    UIButton* backButton() const { return backButton_.get(); }

private:
    // The back button with the one return action given, on top of the view.
    void putBackButtonOn(UIView* view, const char* action);

    std::vector<String> names_;
    String selectedDialogName_;
    Ref<ViewControllerBase> selectedViewController_;
    Ref<XibDialogView> selectedDialogView_;
    Ref<UIButton> backButton_;
};
