#include "vannic/framework/Debug/DialogDebugViewController.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Debug/DebugPages.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"

BEGIN_METHODS(DialogDebugViewController)
METHOD("setViewControllerNameList:", &DialogDebugViewController::setViewControllerNameList)
METHOD("jumpButtonPressed", &DialogDebugViewController::jumpButtonPressed)
METHOD("returnFromViewController", &DialogDebugViewController::returnFromViewController)
METHOD("returnFromDialog", &DialogDebugViewController::returnFromDialog)
METHOD("returnButtonPressed", &DialogDebugViewController::returnButtonPressed)
END_METHODS

DialogDebugViewController::DialogDebugViewController() : VannicViewController(kPageName, nullptr) {}

void DialogDebugViewController::setViewControllerNameList(const Ref<Array>& names) {
    names_.clear();
    if (names)
        for (const Value& name : *names)
            if (name.isString()) names_.push_back(name.string());
    if (viewControllerPicker_) viewControllerPicker_->reloadAllComponents();
}

void DialogDebugViewController::didJumpIntoPage() {
    setupLayout();
    if (viewControllerPicker_) {
        viewControllerPicker_->setDelegate(this);
        viewControllerPicker_->setDataSource(this);
        viewControllerPicker_->reloadAllComponents();
    }
}

void DialogDebugViewController::setupLayout() {
    view()->setFrame(makeRect(0, 0, ScreenMetrics::orientedWidth(), ScreenMetrics::orientedHeight()));
    backButton_ = UIButton::buttonWithType(UIButton::TypeRoundedRect);
    backButton_->setFrame(makeRect(0, 0, 70, 20));
    backButton_->titleLabel()->setFont(UIFont::systemFontOfSize(10));
    backButton_->setTitle(kBackTitle, UIControl::StateNormal);
    // Over any page or dialog: a face whose rims stand apart from it, the title dark on it.
    backButton_->setBackgroundImage(UIImage::imageNamed("board_button_accept.png"), UIControl::StateNormal);
    backButton_->setTitleColor(UIColor::colorWithWhite(0.1f, 1), UIControl::StateNormal);
    backButton_->setHidden(false);
    backButton_->setAlpha(0.8);
}

long DialogDebugViewController::pickerViewNumberOfRowsInComponent(UIPickerView&, long) { return long(names_.size()); }

String DialogDebugViewController::pickerViewTitleForRow(UIPickerView&, long row, long) {
    return row >= 0 && size_t(row) < names_.size() ? names_[size_t(row)] : String();
}

Ref<UIView> DialogDebugViewController::pickerViewViewForRow(UIPickerView& picker, long row, long component, UIView* reusingView) {
    Ref<UILabel> label(dynamic_cast<UILabel*>(reusingView));
    if (!label) {
        label = make<UILabel>(Rect{Point{}, picker.rowSizeForComponent(component)});
        label->setBackgroundColor(UIColor::whiteColor());
    }
    label->setFont(UIFont::systemFontOfSize(15));
    label->setText(pickerViewTitleForRow(picker, row, component));
    return label;
}

void DialogDebugViewController::pickerViewDidSelectRow(UIPickerView&, long row, long) {
    if (row < 0 || size_t(row) >= names_.size()) return;
    selectedDialogName_ = names_[size_t(row)];
    LOG_DIAG("Dialog debug: %@ picked", selectedDialogName_);
}

void DialogDebugViewController::jumpButtonPressed() {
    if (selectedDialogName_.isEmpty()) return;
    // Only pages: the registry also answers a few names with objects that are not.
    selectedViewController_ = cast<ViewControllerBase>(CallCenter::getInstanceOfViewController(selectedDialogName_));
    if (selectedViewController_) {
        jumpToViewController();
        return;
    }
    // Only interface-file dialogs are made by name: the list is not trusted to name
    // classes that are safe to make and show.
    const std::string name = selectedDialogName_.str();
    const ClassInfo* cls = ClassRegistry::hasClassNamed(name) ? ClassRegistry::classNamed(name) : nullptr;
    if (!cls || !cls->isSubclassOf(XibDialogView::staticClassInfo())) return;
    selectedDialogView_ = cast<XibDialogView>(cls->createInstance());
    if (!selectedDialogView_) return;
    selectedDialogView_->init();
    jumpToDialog();
}

void DialogDebugViewController::putBackButtonOn(UIView* view, const char* action) {
    if (!backButton_) setupLayout();
    backButton_->removeTarget(nullptr, String(), UIControl::TouchUpInside);
    backButton_->addTarget(this, action, UIControl::TouchUpInside);
    view->addSubview(backButton_.get());
}

void DialogDebugViewController::jumpToViewController() {
    if (!selectedViewController_) return;
    UIView* page = selectedViewController_->view();
    putBackButtonOn(page, "returnFromViewController");
    PageSupport::switchTo(selectedDialogName_, 0);
    page->bringSubviewToFront(backButton_.get());
}

void DialogDebugViewController::jumpToDialog() {
    if (!selectedDialogView_) return;
    putBackButtonOn(selectedDialogView_.get(), "returnFromDialog");
    selectedDialogView_->show();
    selectedDialogView_->bringSubviewToFront(backButton_.get());
}

void DialogDebugViewController::returnFromViewController() {
    if (backButton_) backButton_->removeFromSuperview();
    PageSupport::switchTo(kPageName, 0);
}

void DialogDebugViewController::returnFromDialog() {
    if (backButton_) backButton_->removeFromSuperview();
    if (selectedDialogView_) selectedDialogView_->dismissed(selectedDialogView_.get());
}

void DialogDebugViewController::returnButtonPressed() { DebugPages::openHub(onClosePageName()); }
