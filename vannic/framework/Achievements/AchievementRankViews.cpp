#include "vannic/framework/Achievements/AchievementRankViews.h"

#include <string>

#include "base/PAL/MathUtil.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Achievements/AchievementText.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

DEFINE_CLASS(AchievementRewardView)
BEGIN_METHODS(AchievementUnlockedDialogView)
    CLASS_METHOD("viewWithAchievement:rank:", &AchievementUnlockedDialogView::viewWithAchievement)
    METHOD("configureView", &AchievementUnlockedDialogView::configureView)
END_METHODS
DEFINE_CLASS(AchievementDialogServices)
BEGIN_METHODS(AchievementRowView)
    METHOD("setWithAchievement:", &AchievementRowView::setWithAchievement)
END_METHODS
BEGIN_METHODS(ProfileAchievementView)
    CLASS_METHOD("viewWithProfileId:", &ProfileAchievementView::viewWithProfileId)
    METHOD("refresh", &ProfileAchievementView::refresh)
END_METHODS

using achievement_text::formatWithObjects;
using achievement_text::amount;
using achievement_text::localized;
using achievement_text::rankName;

namespace {
String achievementPicture(const char* pattern, int32_t number) {
    return ImageUtil::achievementImageUrlWithFileName(format(pattern, number));
}
}  // namespace

// ---------------------------------------------------------------- reward slot

void AchievementRewardView::setupWithImage(const Ref<UIImage>& picture, const String& text) {
    setHidden(false);
    if (image_) image_->setImage(picture);
    if (label_) label_->setText(text);
}

void AchievementRewardView::setupWithImageUrl(const String& url, const String& text) {
    setHidden(false);
    if (image_) image_->setImageUrl(url);
    if (label_) label_->setText(text);
}

// ---------------------------------------------------------------- unlock dialog

Ref<AchievementUnlockedDialogView> AchievementUnlockedDialogView::viewWithAchievement(const Ref<Achievement>& achievement, int32_t rank) {
    Ref<AchievementUnlockedDialogView> dialog = make<AchievementUnlockedDialogView>();
    dialog->initWithAchievement(achievement, rank);
    return dialog;
}

void AchievementUnlockedDialogView::initWithAchievement(const Ref<Achievement>& achievement, int32_t rank) {
    init();
    achievement_ = achievement;
    rank_ = rank;
    configureView();
    SoundEffect::playForAction("achievementUnlocked");
}

void AchievementUnlockedDialogView::configureView() {
    if (!achievement_) return;
    Ref<AchievementRank> record = achievement_->achievementRankForRank(rank_);
    const int32_t recordRank = record ? record->rank() : 0;
    const String unlock = record ? formatWithObjects(achievement_->unlockText(), {amount(record->threshold())}) : String("");
    if (achievementDetailLabel_)
        achievementDetailLabel_->setText(formatWithObjects(localized("S_BASE_ACHIEVEMENT_UNLOCKED_BY_X"),
                                                           {rankName(recordRank), achievement_->name(), localized("S_ACHIEVEMENT"), unlock}));
    if (achievementImageView_) achievementImageView_->setImageUrl(achievementPicture("icon_%d.png", achievement_->type()));
    if (badgeImageView_) badgeImageView_->setImageUrl(achievementPicture("rank_%d.png", rank_));

    for (AchievementRewardView* slot : {rewardViewLeft_.get(), rewardViewCenter_.get(), rewardViewRight_.get()})
        if (slot) slot->setHidden(true);
    if (!record) return;
    if (record->rewardItemId() >= 1) {
        // An item reward shows alone; a missing item shows nothing.
        if (Ref<ItemBase> item = ItemBase::loadById(record->rewardItemId()); item && rewardViewCenter_)
            rewardViewCenter_->setupWithImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()), item->name());
        return;
    }
    if (rewardViewLeft_) {
        if (record->rewardFavorPoints() >= 1)
            rewardViewLeft_->setupWithImage(UIImage::imageNamed("gem_small.png"), amount(record->rewardFavorPoints()));
        else if (record->rewardCash() >= 1)
            rewardViewLeft_->setupWithImage(UIImage::imageNamed("coins_small.png"), amount(record->rewardCash()));
    }
    if (rewardViewRight_ && record->rewardExperience() >= 1)
        rewardViewRight_->setupWithImage(UIImage::imageNamed("exp_small.png"), amount(record->rewardExperience()));
}

void AchievementDialogServices::showUnlockDialog(const Achievement& achievement, int32_t rank) {
    AchievementUnlockedDialogView::viewWithAchievement(Ref<Achievement>(const_cast<Achievement*>(&achievement)), rank)->show();
}

// ---------------------------------------------------------------- profile row

void AchievementRowView::setWithAchievement(const Ref<Achievement>& achievement) {
    if (!achievement) return;
    Ref<UserAchievement> ranks = UserAchievement::current();
    const int32_t reached = ranks ? ranks->rankForType(achievement->type()) : 0;
    if (achievementImageView_) achievementImageView_->setImageUrl(achievementPicture("icon_%d.png", achievement->type()));
    if (nameLabel_) {
        nameLabel_->setText(achievement->name());
        nameLabel_->sizeToFit();
    }
    if (reached == achievement->maxRank()) {
        if (detailLabel_) detailLabel_->setText(formatWithObjects(localized("S_BASE_EARNED_BADGE"), {rankName(reached)}));
        if (statusLabel_) statusLabel_->setHidden(true);
    } else {
        Ref<AchievementRank> next = achievement->achievementRankForRank(reached + 1);
        const int64_t threshold = next ? next->threshold() : 0;
        const int64_t value = ranks ? ranks->currentValueForType(achievement->type()) : 0;
        const String status = formatWithObjects(achievement->statusText(), {amount(MathUtil::saturatingSubtract(threshold, value))});
        if (detailLabel_) detailLabel_->setText(formatWithObjects(localized("S_BASE_EARN_NEXT"), {status, localized("S_ACHIEVEMENT")}));
        if (statusLabel_) {
            statusLabel_->setHidden(false);
            statusLabel_->setText(formatWithObjects(localized("S_BASE_LABEL_STATUS"), {amount(value), amount(threshold)}));
            statusLabel_->sizeToFit();
        }
    }
    // The status sits right of the name; where it would run into the badge, both give way.
    if (nameLabel_ && statusLabel_ && badgeImageView_) {
        const Rect name = nameLabel_->frame();
        Rect status = statusLabel_->frame();
        status.origin.x = name.origin.x + name.size.width + 7;
        const double badgeLeft = badgeImageView_->frame().origin.x;
        const double statusRight = status.origin.x + status.size.width;
        if (statusRight + 5 > badgeLeft) {
            const double overlap = statusRight + 7 - badgeLeft;
            status.origin.x -= overlap;
            Rect narrowed = name;
            narrowed.size.width -= overlap;
            nameLabel_->setFrame(narrowed);
        }
        statusLabel_->setFrame(status);
    }
    if (badgeImageView_) badgeImageView_->setImageUrl(achievementPicture("rank_%d.png", reached));
}

// ---------------------------------------------------------------- profile list

Ref<ProfileAchievementView> ProfileAchievementView::viewWithProfileId(const String& profileId) {
    Ref<ProfileAchievementView> list = make<ProfileAchievementView>();
    list->initWithProfileId(profileId);
    return list;
}

void ProfileAchievementView::initWithProfileId(const String& profileId) {
    init();
    profileId_ = profileId;
    if (Ref<Dictionary> all = GameContextBase::instance().achievements())
        for (const Dictionary::Entry& entry : *all)
            if (entry.value.as<Achievement>()) achievements_->addObject(entry.value);
    achievements_->sortUsingComparator([](const Value& a, const Value& b) {
        return a.as<Achievement>()->compareByDisplayOrder(*b.as<Achievement>());
    });
    Ref<AchievementRowView> sample = make<AchievementRowView>();
    sample->init();
    normalCellSize_ = sample->frame().size;
    if (achievementTable_) {
        achievementTable_->setDataSource(this);
        achievementTable_->setDelegate(this);
    }
}

void ProfileAchievementView::refresh() {
    if (achievementTable_) achievementTable_->reloadData();
}

long ProfileAchievementView::tableViewNumberOfRowsInSection(UITableView&, long) { return static_cast<long>(achievements_->count()); }

double ProfileAchievementView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) { return normalCellSize_.height; }

Ref<UITableViewCell> ProfileAchievementView::tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    Ref<UITableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(kRowIdentifier);
    if (!cell) cell = make<XibViewTableCell>(1, AchievementRowView::staticClassInfo(), String(kRowIdentifier));
    auto* holder = dynamic_cast<XibViewTableCell*>(cell.get());
    auto* row = holder ? dynamic_cast<AchievementRowView*>(holder->xibView()) : nullptr;
    if (row && indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < achievements_->count())
        row->setWithAchievement(achievements_->objectAtIndex(static_cast<size_t>(indexPath.row)).as<Achievement>());
    return cell;
}
