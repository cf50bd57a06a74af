#include "vannic/framework/Social/ProfileDetailsViewBase.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Social/ChangeAvatarDialogView.h"
#include "vannic/framework/Social/ChangeUserNameDialogView.h"
#include "vannic/framework/Social/KarmaHelper.h"

BEGIN_METHODS(ProfileDetailsViewBase)
METHOD("refresh", &ProfileDetailsViewBase::refresh)
METHOD("chooseNameButtonPressed", &ProfileDetailsViewBase::chooseNameButtonPressed)
METHOD("chooseAvatarButtonTapped", &ProfileDetailsViewBase::chooseAvatarButtonTapped)
METHOD("dialogDidClose:", &ProfileDetailsViewBase::dialogDidClose)
END_METHODS

void ProfileDetailsViewBase::initWithProfileId(const String& profileId) {
    init();
    profileId_ = profileId;
}

bool ProfileDetailsViewBase::levelScheduleEntry(int64_t index, int64_t& entry) {
    const Ref<Array> schedule = GameContextBase::instance().levelSchedule();
    if (!schedule || index < 0 || index >= static_cast<int64_t>(schedule->count())) return false;
    entry = (*schedule)[static_cast<size_t>(index)].intValue();
    return true;
}

void ProfileDetailsViewBase::refresh() {
    if (!showsOwnProfile()) return;
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return;
    const int64_t level = player->level();
    const int64_t experience = player->experience();
    const String name = player->name();
    // Past the schedule's end no level follows: nothing is missing.
    int64_t threshold = 0;
    const int64_t missing = levelScheduleEntry(level - 1, threshold) ? threshold - experience : 0;
    if (farmerNameLabel_) farmerNameLabel_->setText(name);
    if (hasNameView_) hasNameView_->setHidden(name.isEmpty());
    if (noNameView_) noNameView_->setHidden(!name.isEmpty());
    if (avatarImageView_) avatarImageView_->setImage(UIImage::nonCachedImageNamed(ImageUtil::avatarProfileImageWithAvatar(player->avatar())));
    if (levelLabel_) levelLabel_->setText(format("%ld", static_cast<long>(level)));
    if (experienceRatioLabel_) experienceRatioLabel_->setText(format("%ld / %d", static_cast<long>(experience), player->maxExperience()));
    if (experienceLabel_)
        experienceLabel_->setText(format(StringFormats::localizedString("S_BASE_LABEL_XP_OBJ").c_str(), StringFormats::stringWithAmount(missing)));
    if (gemLabel_) gemLabel_->setText(StringFormats::stringWithAmount(player->favorAmount()));
    if (coinLabel_) coinLabel_->setText(StringFormats::stringWithAmount(player->cash()));
    if (neighborLabel_)
        neighborLabel_->setText(format(StringFormats::localizedString("S_BASE_NEIGHBORS_OBJ").c_str(),
                                       StringFormats::stringWithAmount(static_cast<long long>(player->groupSize()) - 1)));
    if (karmaStarsView_) {
        Rect strip = karmaStarsView_->frame();
        strip.size.width = KarmaHelper::karmaStripWidth(player->karmaAmount());
        karmaStarsView_->setFrame(strip);
    }
    if (karmaStarLabel_) karmaStarLabel_->setText(format("%ld", static_cast<long>(KarmaHelper::getKarmaLevel(player->karmaAmount()))));
}

void ProfileDetailsViewBase::chooseNameButtonPressed() { ChangeUserNameDialogView::setUserNameWithDelegate(this); }

void ProfileDetailsViewBase::chooseAvatarButtonTapped() { ChangeAvatarDialogView::dialog()->display(); }
