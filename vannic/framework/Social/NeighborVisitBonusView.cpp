#include "vannic/framework/Social/NeighborVisitBonusView.h"

#include <cmath>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(NeighborVisitBonusView)
CLASS_METHOD("viewWithName:withCash:withExperience:withAvatar:",
             static_cast<Ref<NeighborVisitBonusView> (*)(const String&, int32_t, int32_t, const String&)>(&NeighborVisitBonusView::viewWithName))
END_METHODS

namespace {
void hidePair(UIView* image, UIView* label, bool hidden) {
    if (image) image->setHidden(hidden);
    if (label) label->setHidden(hidden);
}

// The one pair left stands in the middle of its superview.
void centrePair(UIView* image, UILabel* label) {
    if (!image || !label) return;
    label->sizeToFit();
    const Rect picture = image->frame();
    const Rect text = label->frame();
    const long span = static_cast<long>(text.origin.x + text.size.width - picture.origin.x);
    const long room = image->superview() ? static_cast<long>(image->superview()->frame().size.width) : 0;
    const double shift = std::trunc(static_cast<double>((room - span) / 2) - picture.origin.x);
    image->setFrame(Rect{Point{picture.origin.x + shift, picture.origin.y}, picture.size});
    label->setFrame(Rect{Point{text.origin.x + shift, text.origin.y}, text.size});
}

void takeFrames(UIView* image, UIView* label, const UIView* fromImage, const UIView* fromLabel) {
    if (image && fromImage) image->setFrame(fromImage->frame());
    if (label && fromLabel) label->setFrame(fromLabel->frame());
}
}  // namespace

Ref<NeighborVisitBonusView> NeighborVisitBonusView::viewWithName(const String& name, int32_t cash, int32_t experience, const String& avatar) {
    Ref<NeighborVisitBonusView> view = make<NeighborVisitBonusView>();
    view->initWithName(name, cash, experience, avatar);
    return view;
}

Ref<NeighborVisitBonusView> NeighborVisitBonusView::viewWithName(const String& name, int32_t energy, int32_t cash, int32_t experience,
                                                                 const String& avatar) {
    Ref<NeighborVisitBonusView> view = make<NeighborVisitBonusView>();
    view->initWithName(name, energy, cash, experience, avatar);
    return view;
}

Ref<NeighborVisitBonusView> NeighborVisitBonusView::viewWithName(const String& name, int32_t cash, int32_t experience, const String& avatar,
                                                                 const String& fbuid) {
    Ref<NeighborVisitBonusView> view = make<NeighborVisitBonusView>();
    view->initWithName(name, cash, experience, avatar, fbuid);
    return view;
}

void NeighborVisitBonusView::commonSetup(const String& name, const String& avatar) {
    XibDialogView::init();
    if (avatarImageView_) {
        avatarImageView_->setImage(UIImage::nonCachedImageNamed(ImageUtil::avatarProfileImageWithAvatar(avatar)));
        if (!avatarImageView_->image())
            avatarImageView_->setImage(UIImage::nonCachedImageNamed(ImageUtil::avatarThumbnailImageWithAvatar(avatar)));
    } else if (avatarDisplayView_) {
        avatarDisplayView_->setupWithAvatar(ProfileAvatar::profileAvatarFromJson(avatar));
    }
    if (storeNameLabel_) storeNameLabel_->setText(format(StringFormats::localizedString("S_BASE_NEIGHBOR_WELCOME").c_str(), name));
}

void NeighborVisitBonusView::initWithName(const String& name, int32_t cash, int32_t experience, const String& avatar) {
    commonSetup(name, avatar);
    if (cashLabel_) cashLabel_->setText(StringFormats::stringWithAmount(cash));
    if (experienceLabel_) experienceLabel_->setText(StringFormats::stringWithAmount(experience));
    hidePair(cashImageView_.get(), cashLabel_.get(), cash == 0);
    hidePair(experienceImageView_.get(), experienceLabel_.get(), experience == 0);
    if (cash == 0 && experience != 0) centrePair(experienceImageView_.get(), experienceLabel_.get());
    else if (experience == 0 && cash != 0) centrePair(cashImageView_.get(), cashLabel_.get());
    const bool bonus = cash != 0 || experience != 0;
    if (showBonusView_) showBonusView_->setHidden(!bonus);
    if (noBonusView_) noBonusView_->setHidden(bonus);
    if (dynamicBgImageView_) dynamicBgImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("dialog_backgr_small.png")));
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
}

void NeighborVisitBonusView::initWithName(const String& name, int32_t energy, int32_t cash, int32_t experience, const String& avatar) {
    commonSetup(name, avatar);
    if (energyLabel_) energyLabel_->setText(StringFormats::stringWithAmount(energy));
    if (cashLabel_) cashLabel_->setText(StringFormats::stringWithAmount(cash));
    if (experienceLabel_) experienceLabel_->setText(StringFormats::stringWithAmount(experience));
    const bool hasCash = cash >= 1, hasExperience = experience >= 1, hasEnergy = energy >= 1;
    hidePair(energyImageView_.get(), energyLabel_.get(), !hasEnergy);
    hidePair(cashImageView_.get(), cashLabel_.get(), !hasCash);
    hidePair(experienceImageView_.get(), experienceLabel_.get(), !hasExperience);
    // With all three the pairs keep their own frames: moving energy onto experience would
    // draw the two over each other.
    if (hasCash && !hasExperience && hasEnergy)
        takeFrames(energyImageView_.get(), energyLabel_.get(), experienceImageView_.get(), experienceLabel_.get());
    else if (!hasCash && hasExperience && hasEnergy)
        takeFrames(energyImageView_.get(), energyLabel_.get(), cashImageView_.get(), cashLabel_.get());
    else if (!hasCash && hasExperience && !hasEnergy)
        takeFrames(experienceImageView_.get(), experienceLabel_.get(), energyImageView_.get(), energyLabel_.get());
    else if (hasCash && !hasExperience && !hasEnergy)
        takeFrames(cashImageView_.get(), cashLabel_.get(), energyImageView_.get(), energyLabel_.get());
    if (dynamicBgImageView_) dynamicBgImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("dialog_backgr_small.png")));
}

void NeighborVisitBonusView::initWithName(const String& name, int32_t cash, int32_t experience, const String& avatar, const String& fbuid) {
    initWithName(name, cash, experience, avatar);
    if (avatarImageView_) GameControllerBase::instance().setupAvatarImage(avatarImageView_, avatar, fbuid, true);
}
