#include "vannic/framework/UIToolkit/ConfirmDialogs.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ConfirmDialogView)
    METHOD("confirmed:", &ConfirmDialogView::confirmed)
    METHOD("decline:", &ConfirmDialogView::decline)
    METHOD("setGuideImage:", &ConfirmDialogView::setGuideImage)
END_METHODS

DEFINE_CLASS(BlockConfirmDialogView)

BEGIN_METHODS(CreatureConfirmDialogView)
    METHOD("confirmYesButtonTapped", &CreatureConfirmDialogView::confirmYesButtonTapped)
    METHOD("confirmNoButtonTapped", &CreatureConfirmDialogView::confirmNoButtonTapped)
END_METHODS

void showSeasonalOverlaysOnlyOnFirstBoardVersion(const Array* overlays) {
    if (!overlays) return;
    const bool show = DialogServices::instance().boardVersion() == 1;
    for (size_t i = 0; i < overlays->count(); ++i)
        if (Ref<UIView> view = overlays->objectAtIndex(i).as<UIView>()) view->setHidden(!show);
}

void ConfirmDialogView::Call::make() const {
    if (!isSet()) return;
    if (object)
        performSelector(target.get(), action.view(), {Value(object)});
    else
        performSelector(target.get(), action.view());
}

void ConfirmDialogView::init() {
    XibDialogView::init();
    if (!DialogSupport::gameGuide().isEmpty()) setGuideImage(DialogSupport::guideImagePath());
}

void ConfirmDialogView::initWithTitle(const String& title, const String& description, Object* target, const String& action,
                                      Object* object) {
    init();
    if (titleLabel_) titleLabel_->setText(title);
    if (descriptionLabel_) descriptionLabel_->setText(description);
    setConfirmCall(target, action, object);
}

void ConfirmDialogView::initWithTitle(const String& title, const String& description, Object* target, const String& action,
                                      Object* object, Object* target2, const String& action2, Object* object2) {
    initWithTitle(title, description, target, action, object);
    decline_ = {Ref<Object>(target2), action2, Ref<Object>(object2)};
}

Ref<ConfirmDialogView> ConfirmDialogView::viewWithTitle(const String& title, const String& description, Object* target,
                                                        const String& action, Object* object) {
    Ref<ConfirmDialogView> view = make<ConfirmDialogView>();
    view->initWithTitle(title, description, target, action, object);
    return view;
}

Ref<ConfirmDialogView> ConfirmDialogView::viewWithTitle(const String& title, const String& description, Object* target,
                                                        const String& action, Object* object, Object* target2,
                                                        const String& action2, Object* object2) {
    Ref<ConfirmDialogView> view = make<ConfirmDialogView>();
    view->initWithTitle(title, description, target, action, object, target2, action2, object2);
    return view;
}

void ConfirmDialogView::setGuideImage(const String& path) {
    if (guideImageView_) guideImageView_->setImageUrl(path);
}

// The answer is made only by the tap that closed the dialog: a second tap, or a tap after
// any close, would otherwise sell or buy twice.
void ConfirmDialogView::confirmed(Object* sender) {
    const bool open = !alreadyDismissed();
    accepted(sender);
    if (open) confirm_.make();
}

void ConfirmDialogView::decline(Object* sender) {
    const bool open = !alreadyDismissed();
    dismissed(sender);
    if (open) decline_.make();
}

void ConfirmDialogView::playTapSound() {
    if (Ref<Object> root = CallCenter::getInstanceOfViewController("MasterViewController"))
        performSelector(root.get(), "playTapSound");
}

// ---- block confirm ----

Ref<BlockConfirmDialogView> BlockConfirmDialogView::viewWithTitle(const String& title, const String& description,
                                                                  Object* target, const String& action, Object* object) {
    Ref<BlockConfirmDialogView> view = make<BlockConfirmDialogView>();
    view->initWithTitle(title, description, target, action, object);
    return view;
}

// ---- creature confirm ----

void CreatureConfirmDialogView::initWithItemName(const String& name, long long amount, const String& imagePath,
                                                 Object* target, const String& action, Object* object) {
    ConfirmDialogView::init();
    DialogServices& services = DialogServices::instance();
    if (dynamicBgImageView())
        dynamicBgImageView()->setImage(DialogSupport::resourceImage(services.stringWithBoardPrefix("dialog_backgr_small.png")));
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
    if (itemImageView_) itemImageView_->setImageUrl(services.itemThumbnailImageUrl(imagePath));
    if (itemNameLabel_) itemNameLabel_->setText(name);
    if (amountLabel_) amountLabel_->setText(StringFormats::stringWithAmount(amount));
    if (gemImage_) gemImage_->setHidden(true);
    if (costViewWithXP_) {
        if (coinsView_) coinsView_->setHidden(false);
        costViewWithXP_->setHidden(true);
        const long long experience = services.experienceOfCellSecondaryItem(object);
        if (experience != 0) {
            if (coinsView_) coinsView_->setHidden(true);
            costViewWithXP_->setHidden(false);
            if (sellAmountWithXPLabel_ && amountLabel_) sellAmountWithXPLabel_->setText(amountLabel_->text());
            if (xpSellAmountLabel_) xpSellAmountLabel_->setText(StringFormats::stringWithAmount(experience));
        }
    }
    setConfirmCall(target, action, object);
    if (coinsView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*coinsView_, 5);
}

void CreatureConfirmDialogView::initWithItemName(const String& name, long long amount, const String& imagePath,
                                                 const String& prompt, const String& yesText, const String& noText,
                                                 Object* target, const String& action, Object* object) {
    initWithItemName(name, amount, imagePath, target, action, object);
    if (promptLabel_) {
        if (prompt.isNil())
            promptLabel_->setHidden(true);
        else
            promptLabel_->setText(prompt);
    }
    if (yesButton()) yesButton()->setTitle(yesText, UIControl::StateNormal);
    if (noButton()) noButton()->setTitle(noText, UIControl::StateNormal);
}

void CreatureConfirmDialogView::initWithItemName(const String& name, long long amount, bool hasFavorCost,
                                                 const String& imagePath, const String& prompt, const String& yesText,
                                                 const String& noText, Object* target, const String& action, Object* object) {
    initWithItemName(name, amount, imagePath, prompt, yesText, noText, target, action, object);
    if (hasFavorCost) {
        if (gemImage_) gemImage_->setHidden(false);
        if (coinImage_) coinImage_->setHidden(true);
    }
    if (coinsView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*coinsView_, 5);
}

Ref<CreatureConfirmDialogView> CreatureConfirmDialogView::dialogWithItemName(const String& name, long long amount,
                                                                             const String& imagePath, Object* target,
                                                                             const String& action, Object* object) {
    Ref<CreatureConfirmDialogView> view = make<CreatureConfirmDialogView>();
    view->initWithItemName(name, amount, imagePath, target, action, object);
    return view;
}

Ref<CreatureConfirmDialogView> CreatureConfirmDialogView::dialogWithItemName(const String& name, long long amount,
                                                                             const String& imagePath, const String& prompt,
                                                                             const String& yesText, const String& noText,
                                                                             Object* target, const String& action,
                                                                             Object* object) {
    Ref<CreatureConfirmDialogView> view = make<CreatureConfirmDialogView>();
    view->initWithItemName(name, amount, imagePath, prompt, yesText, noText, target, action, object);
    return view;
}

Ref<CreatureConfirmDialogView> CreatureConfirmDialogView::dialogWithItemName(const String& name, long long amount,
                                                                             bool hasFavorCost, const String& imagePath,
                                                                             const String& prompt, const String& yesText,
                                                                             const String& noText, Object* target,
                                                                             const String& action, Object* object) {
    Ref<CreatureConfirmDialogView> view = make<CreatureConfirmDialogView>();
    view->initWithItemName(name, amount, hasFavorCost, imagePath, prompt, yesText, noText, target, action, object);
    return view;
}

void CreatureConfirmDialogView::confirmYesButtonTapped() {
    if (!closeOnce()) return;
    Ref<CreatureConfirmDialogView> keep(this);
    confirmCall().make();
    ViewUtilOverlays::dismissOverlay(this);
}

void CreatureConfirmDialogView::confirmNoButtonTapped() {
    if (!closeOnce()) return;
    ViewUtilOverlays::dismissOverlay(this);
}
