#include "vannic/framework/QuestScreens/QuestDialogs.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/QuestScreens/QuestHelper.h"
#include "vannic/framework/QuestScreens/QuestPart.h"
#include "vannic/framework/QuestScreens/QuestScreenServices.h"
#include "vannic/framework/QuestScreens/QuestScreenSupport.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

using namespace quest_screens;

BEGIN_METHODS(QuestAlertDialogView)
METHOD("initWithQuest:", &QuestAlertDialogView::initWithQuest)
METHOD("getStartedClicked:", &QuestAlertDialogView::getStartedClicked)
METHOD("buyNowClicked:", &QuestAlertDialogView::buyNowClicked)
METHOD("declineClicked:", &QuestAlertDialogView::declineClicked)
METHOD("unlockNowClicked:", &QuestAlertDialogView::unlockNowClicked)
END_METHODS

BEGIN_METHODS(QuestCompleteDialogView)
METHOD("initWithQuest:", &QuestCompleteDialogView::initWithQuest)
METHOD("accepted:", &QuestCompleteDialogView::accepted)
METHOD("dismissed:", &QuestCompleteDialogView::dismissed)
METHOD("goToMarket", &QuestCompleteDialogView::goToMarket)
END_METHODS

namespace {
// The medium dialog art and the seasonal decoration of the first board version.
void dialogArt(XibDialogView& dialog, const Array* overlays) {
    if (UIImageView* background = dialog.dynamicBgImageView().get())
        background->setImage(nonCachedPngImageNamed(boardPrefixed("dialog_backgr_medium.png")));
    showSeasonalOverlaysOnlyOnFirstBoardVersion(overlays);
}

String viewEntry(const Dictionary* view, const char* key) { return view ? view->stringForKey(key) : String(); }

String firstEntry(const QuestBase& quest, const Ref<Dictionary>& first, const char* key) {
    String value = viewEntry(first.get(), key);
    return value.isEmpty() ? viewEntry(quest.detailsView().get(), key) : value;
}
}  // namespace

// ---------------------------------------------------------------- alert

Ref<QuestAlertDialogView> QuestAlertDialogView::viewWithQuest(const Ref<QuestBase>& quest) {
    Ref<QuestAlertDialogView> dialog = make<QuestAlertDialogView>();
    dialog->initWithQuest(quest);
    return dialog;
}

Ref<Object> QuestAlertDialogView::initWithQuest(const Ref<QuestBase>& quest) {
    init();
    setupWithQuest(quest);
    dialogArt(*this, seasonalOverlays_.get());
    return quest ? Ref<Object>(this) : Ref<Object>();
}

void QuestAlertDialogView::setupWithQuest(const Ref<QuestBase>& quest) {
    quest_ = quest;
    if (!quest) return;
    setText(questHeaderLabel_.get(), quest->title());
    if (quest->isChain()) {
        setVisible(questProgressBarView_.get(), true);
        QuestHelper::setBarProgress(quest->chainLength(), quest->chainPart(), questProgressImageView_.get(), questBubblesView_.get());
    } else {
        setVisible(questProgressBarView_.get(), false);
    }
    // An expired quest missing its pictures or text gets no bottom part.
    bool expiredComplete = false;
    if (quest->isExpired()) {
        expiredComplete = [&] {
            Ref<QuestBase> last = quest->finalChainQuest();
            if (!last) return false;
            const String picture = last->expiredChainImage();
            if (picture.isEmpty()) return false;
            if (hostImage_) hostImage_->setImageUrl(ImageUtil::questThumbnailImageUrlWithFileName(picture));
            const String reward = last->rewardImageName();
            if (reward.isEmpty()) return false;
            if (questRewardImageView_) questRewardImageView_->setImageUrl(rewardImageUrl(reward));
            const String text = viewEntry(last->expirationView().get(), "text");
            if (text.isEmpty()) return false;
            String expiration = text;
            if (isIntegerThenTextFormat(text))
                expiration = format(text.c_str(), last->expirationRewardFavorCost(), localized("S_FAVOR_POINTS"));
            else
                LOG_DIAG("QuestAlertDialogView: expiration text of quest %d is not an integer-then-text format: %@",
                         last->questId(), text);
            setText(questExpiredLabel_.get(), format("%@ %@", expiration, expiredQuestRewardString(*last)));
            setVisible(questPrizeView_.get(), true);
            setVisible(questExpiredLabel_.get(), true);
            setVisible(questDialogLabel_.get(), false);
            return true;
        }();
    } else {
        const String picture = firstEntry(*quest, quest->introView(), "image");
        if (hostImage_) hostImage_->setImageUrl(ImageUtil::questThumbnailImageUrlWithFileName(picture));
        setText(questDialogLabel_.get(), firstEntry(*quest, quest->introView(), "text"));
        setVisible(questDialogLabel_.get(), true);
        setVisible(questExpiredLabel_.get(), false);
        setVisible(questPrizeView_.get(), false);
    }
    UIView* bottom = quest->isExpired() ? bottomViewQuestExpired_.get()
                     : quest->isNew()   ? bottomViewNewQuest_.get()
                                        : bottomViewQuestLocked_.get();
    if (quest->isExpired() && !expiredComplete) bottom = nullptr;
    fillContainer(bottomViewContainer_.get(), bottom);
}

String QuestAlertDialogView::expiredQuestRewardString(const QuestBase& quest) {
    if (quest.rewardItemId() >= 1) {
        Ref<ItemBase> item = ItemBase::loadById(quest.rewardItemId());
        return item ? format("(%@ %d %@)", localized("S_BASE_QUEST_REWARD"), quest.rewardItemQuantity(), item->name()) : String("");
    }
    if (quest.rewardUnlockCraftId() > 0) {
        Ref<CraftBase> craft = CraftBase::loadById(quest.rewardUnlockCraftId());
        return craft ? format("(%@ %@)", localized("S_BASE_QUEST_REWARD"), craft->name()) : String("");
    }
    return String("");
}

void QuestAlertDialogView::getStartedClicked(Object*) {
    if (Ref<QuestPartViewController> page = cast<QuestPartViewController>(screenNamed("QuestPartViewController")))
        page->setQuest(quest_);
    jumpToPage("QuestPartViewController", 1);
    dismissed(nullptr);
}

void QuestAlertDialogView::buyNowClicked(Object*) {
    if (quest_) QuestManagerBase::instance().completeExpiredQuest(*quest_, true);
    dismissed(nullptr);
}

void QuestAlertDialogView::declineClicked(Object*) {
    if (quest_) QuestManagerBase::instance().completeExpiredQuest(*quest_, false);
    dismissed(nullptr);
}

void QuestAlertDialogView::unlockNowClicked(Object*) { dismissed(nullptr); }

// ---------------------------------------------------------------- complete

Ref<QuestCompleteDialogView> QuestCompleteDialogView::viewWithQuest(const Ref<QuestBase>& quest) {
    Ref<QuestCompleteDialogView> dialog = make<QuestCompleteDialogView>();
    dialog->initWithQuest(quest);
    return dialog;
}

Ref<Object> QuestCompleteDialogView::initWithQuest(const Ref<QuestBase>& quest) {
    init();
    setupWithQuest(quest);
    dialogArt(*this, seasonalOverlays_.get());
    return quest ? Ref<Object>(this) : Ref<Object>();
}

void QuestCompleteDialogView::setupWithQuest(const Ref<QuestBase>& quest) {
    if (!quest) return;
    const QuestBase& q = *quest;
    const Dictionary* reward = q.rewardView().get();
    const String title = viewEntry(reward, "title");
    setText(questHeaderLabel_.get(), title.isEmpty() ? q.title() : title);
    if (q.isChain()) {
        setVisible(questProgressBarView_.get(), true);
        QuestHelper::setBarProgress(q.chainLength(), q.chainPart() + 1, questProgressImageView_.get(), questBubblesView_.get());
    } else {
        setVisible(questProgressBarView_.get(), false);
    }
    const String host = viewEntry(reward, "image");
    if (hostImage_ && !host.isEmpty())
        hostImage_->setImageUrl(host.hasPrefix("[avatar]") ? iconUrl(host) : ImageUtil::questThumbnailImageUrlWithFileName(host));
    setText(questDialogLabel_.get(), firstEntry(q, q.rewardView(), "text"));

    const std::pair<int64_t, const char*> currencies[] = {{q.rewardFavorPoints(), "gem_small.png"},
                                                          {q.rewardCash(), "coins_small.png"},
                                                          {q.rewardFood(), "food_small.png"},
                                                          {q.rewardSecondary(), "spellstone_small.png"}};
    bool paid = false;
    for (const auto& [value, image] : currencies)
        if (value != 0) {
            for (UIImageView* view : {questNormalCashImageView_.get(), questItemRewardCashImageView_.get()})
                if (view) view->setImage(UIImage::imageNamed(image));
            for (UILabel* label : {questNormalCashLabel_.get(), questItemRewardCashLabel_.get()}) setText(label, amount(value));
            paid = true;
            break;
        }
    if (!paid)
        for (UIView* view : {static_cast<UIView*>(questNormalCashImageView_.get()), static_cast<UIView*>(questItemRewardCashImageView_.get()),
                             questNormalCashView_.get(), questItemRewardCashContainer_.get(),
                             static_cast<UIView*>(questNormalCashLabel_.get()), static_cast<UIView*>(questItemRewardCashLabel_.get())})
            setVisible(view, false);

    if (q.rewardExperience() != 0) {
        for (UILabel* label : {questNormalXPLabel_.get(), questItemRewardXPLabel_.get()}) setText(label, amount(q.rewardExperience()));
    } else {
        for (UIView* view : {static_cast<UIView*>(questNormalXPLabel_.get()), static_cast<UIView*>(questItemRewardXPLabel_.get()),
                             static_cast<UIView*>(questNormalXPImageView_.get()), static_cast<UIView*>(questItemRewardXPImageView_.get()),
                             questNormalXPView_.get(), questItemRewardCashAndXPView_.get(), questItemRewardExpContainer_.get()})
            setVisible(view, false);
    }

    rewardItemId_ = 0;
    if (q.rewardItemId() > 0 || q.rewardUnlockItemId() > 0 || q.rewardUnlockCraftId() > 0) {
        if (q.rewardItemId() > 0) {
            rewardItemId_ = q.rewardItemId();
            Ref<ItemBase> item = ItemBase::loadById(rewardItemId_);
            if (item && questItemRewardImageView_)
                questItemRewardImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
        }
        setVisible(unlockImageView_.get(), false);
        if (q.rewardUnlockItemId() > 0) {
            rewardUnlockItemId_ = q.rewardUnlockItemId();
            setVisible(buyNowButton_.get(), true);
            Ref<ItemBase> item = ItemBase::loadById(rewardUnlockItemId_);
            if (item && questItemRewardImageView_)
                questItemRewardImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
        } else if (q.rewardUnlockCraftId() > 0) {
            Ref<CraftBase> craft = CraftBase::loadById(q.rewardUnlockCraftId());
            const String url = craft ? craft->thumbnailUrl() : String();
            if (questItemUnlockedImageView_) {
                if (url.isEmpty())
                    questItemUnlockedImageView_->setImage(nullptr);
                else
                    questItemUnlockedImageView_->setImageUrl(url);
                // It lies over the reward item's picture: shown only with a craft's picture.
                questItemUnlockedImageView_->setHidden(url.isEmpty());
            }
            setVisible(unlockImageView_.get(), true);
        }
        fillContainer(questPrizeViewContainer_.get(), questItemRewardView_.get());
    }
    if (questCenterLabelView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*questCenterLabelView_, 2);
    SoundEffect::playForAction("completeQuest");
}

void QuestCompleteDialogView::dismissed(Object* sender) {
    if (placeItemInWorldOnDismiss() && rewardItemId_ != 0) {
        Ref<ItemBase> item = ItemBase::loadById(rewardItemId_);
        if (item && item->isAnimal() && GameContextBase::instance().isCurrentBoardHome() &&
            !BoardManagerBase::instance().isItemOnBoard(rewardItemId_)) {
            jumpToPage("GameViewController", 4);
            QuestScreenServices::instance().placeItemInWorld(rewardItemId_, 10);
        }
    }
    XibDialogView::dismissed(sender);
}

void QuestCompleteDialogView::goToMarket() {
    Ref<ItemBase> item = ItemBase::loadById(rewardUnlockItemId_);
    if (item) QuestScreenServices::instance().goToMarket(item->category(), item->subcategory(), item->id());
}

UIView* QuestCompleteDialogView::underView() const { return QuestScreenServices::instance().questCompleteDialogUnderView(); }
