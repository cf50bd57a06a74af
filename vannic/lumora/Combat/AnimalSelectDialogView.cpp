#include "vannic/lumora/Combat/AnimalSelectDialogView.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/lumora/Combat/CombatScreenSupport.h"
#include "vannic/lumora/Combat/RegionMapViewController.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/UserInfo.h"

BEGIN_METHODS(AnimalSelectDialogView)
METHOD("tapStartBattle:", &AnimalSelectDialogView::tapStartBattle)
METHOD("dismissed:", &AnimalSelectDialogView::dismissed)
END_METHODS

namespace {
constexpr int kTutorialArrowFlashes = 11;

template <typename T>
T* slotAt(const Ref<Array>& views, size_t index) {
    return views && index < views->count() ? views->objectAtIndex(index).ptr<T>() : nullptr;
}

String levelThumbnail(const String& file) { return ImageUtil::itemThumbnailImageUrlWithFileName(file); }
}  // namespace

Ref<AnimalSelectDialogView> AnimalSelectDialogView::dialogWithCitizens(std::vector<Ref<CreatureCitizen>> citizens, int32_t levelId) {
    Ref<AnimalSelectDialogView> dialog = make<AnimalSelectDialogView>();
    dialog->init();
    dialog->initWithCitizens(std::move(citizens), levelId);
    return dialog;
}

void AnimalSelectDialogView::initWithCitizens(std::vector<Ref<CreatureCitizen>> citizens, int32_t levelId) {
    levelId_ = levelId;
    Ref<UserInfo> user = cast<UserInfo>(GameContextBase::instance().userInfo());
    const bool current = user && user->currentMapLevel() == levelId;
    if (selectAnimalView_) selectAnimalView_->setHidden(!current);
    if (startBattleView_) startBattleView_->setHidden(true);
    if (completeLevelsView_) completeLevelsView_->setHidden(current);
    if (creatureSelectContainer_) creatureSelectContainer_->setUserInteractionEnabled(current);

    Ref<CellBase> arena = BoardManagerBase::instance().firstFinishedCellForItemSelector("isArena");
    listView_ = make<CreatureSelectListView>();
    listView_->initWithCellItem(arena ? arena->item() : Ref<ItemBase>());
    listView_->setCitizenArray(std::move(citizens));
    listView_->setRowSelection(-1);
    listView_->setDelegate(this);
    if (creatureSelectContainer_) {
        listView_->setFrame(creatureSelectContainer_->bounds());
        creatureSelectContainer_->addSubview(listView_.get());
    }
    listView_->refresh();

    Ref<Level> level = Level::loadById(levelId);
    if (levelLabel_) levelLabel_->setText(level ? format(combat_screens::localized("S_LEVEL").c_str(), level->name().intValue()) : String());
    const Ref<Dictionary> images = level && level->levelView() ? level->levelView()->levelImageData() : Ref<Dictionary>();
    bool hasEndReward = false;
    const int endReward = images ? images->intForKey("endRewardItemId", &hasEndReward) : 0;
    shownRewards_.clear();
    if (hasEndReward) {
        Ref<Item> item = Item::loadById(endReward);
        if (closeupImageView_) {
            if (item) closeupImageView_->setImageUrl(levelThumbnail(item->getAdultImagePath()));
            closeupImageView_->setHidden(false);
        }
        if (rewardsView_) rewardsView_->setHidden(true);
    } else {
        if (closeupImageView_) closeupImageView_->setHidden(true);
        const Ref<Dictionary> rewards = level && level->rewards() ? level->rewards()->dictionaryForKey("itemIds") : Ref<Dictionary>();
        const size_t slots = rewardViews_ ? rewardViews_->count() : 0;
        size_t slot = 0;
        if (rewards)
            for (const Dictionary::Entry& entry : *rewards) {
                if (slot >= slots) break;
                const int quantity = entry.value.intValue();
                if (quantity < 1) continue;
                Ref<ItemBase> item = ItemBase::loadById(entry.key.stringValue().intValue());
                if (Q7ImageView* image = slotAt<Q7ImageView>(rewardImages_, slot); image && item) image->setImageUrl(levelThumbnail(item->imagePath()));
                if (UILabel* label = slotAt<UILabel>(rewardLabels_, slot)) label->setText(format("x%d", quantity));
                if (UIView* view = slotAt<UIView>(rewardViews_, slot)) view->setHidden(false);
                shownRewards_.push_back(entry.key.stringValue().intValue());
                ++slot;
            }
        for (; slot < slots; ++slot)
            if (UIView* view = slotAt<UIView>(rewardViews_, slot)) view->setHidden(true);
    }
    if (animatedEnergyIcon_) animatedEnergyIcon_->setHidden(true);
    if (tutorialArrowImage_) {
        const bool tutorial = level && level->isTutorialLevel();
        tutorialArrowImage_->setHidden(!tutorial);
        if (tutorial)
            if (Ref<TutorialHelper> helper = TutorialHelper::service()) helper->flashArrow(tutorialArrowImage_, kTutorialArrowFlashes);
    }
}

void AnimalSelectDialogView::showBossHeaderView(bool show, double healthFraction) {
    if (bossBattleHeader_) bossBattleHeader_->setHidden(!show);
    if (headerViewContainer_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*headerViewContainer_, 5);
    bossRing_ = BossHealthRing::forFraction(healthFraction);
    bossRing_.drawOn(bossHealthBar_.get());
}

void AnimalSelectDialogView::didSelectRow() {
    if (selectAnimalView_) selectAnimalView_->setHidden(true);
    if (startBattleView_) startBattleView_->setHidden(false);
}

void AnimalSelectDialogView::didDeselectRow() {
    if (selectAnimalView_) selectAnimalView_->setHidden(false);
    if (startBattleView_) startBattleView_->setHidden(true);
}

void AnimalSelectDialogView::setButtonsEnabled(bool enabled) {
    if (startBattleButton_) startBattleButton_->setEnabled(enabled);
    if (closeButton_) closeButton_->setEnabled(enabled);
}

void AnimalSelectDialogView::tapStartBattle(Object*) {
    Ref<CreatureCitizen> citizen = listView_ ? listView_->currentSelectedCitizen() : Ref<CreatureCitizen>();
    if (!citizen) return;
    Ref<UserInfo> user = cast<UserInfo>(GameContextBase::instance().userInfo());
    if (!user || user->displayEnergy() < 1) {
        InsufficientEnergyRefillDialogView::view()->display();
        return;
    }
    setButtonsEnabled(false);
    if (animatedEnergyIcon_ && hollowEnergyIcon_ && startBattleView_) {
        const Rect frame = animatedEnergyIcon_->frame();
        const Rect own = this->frame();
        animatedEnergyIcon_->setFrame(Rect{{-own.origin.x, -own.origin.y}, frame.size});
        const Point target = startBattleView_->convertPointToView(hollowEnergyIcon_->center(), this);
        animateIcon(animatedEnergyIcon_.get(), target, 0, 0.5);
    }
    sendAnimalToBattle(citizen.get());
}

void AnimalSelectDialogView::animateIcon(UIView* view, const Point& point, double delay, double duration) {
    if (!view) return;
    const Point start = view->center();
    const double bend = (point.y - start.y) * 0.5;
    AnimUtils::curveFlight(view, Point{start.x, bend}, Point{point.x, bend}, point, delay, duration, kEnergyAnimationKey, false);
}

void AnimalSelectDialogView::sendAnimalToBattle(CreatureCitizen* citizen) {
    NotificationCenter::defaultCenter().post(RegionMapViewController::kStartBattleNotification, Value(Ref<CreatureCitizen>(citizen)));
}

void AnimalSelectDialogView::battleRefused() {
    setButtonsEnabled(true);
    if (animatedEnergyIcon_) {
        animatedEnergyIcon_->layer()->removeAnimationForKey(kEnergyAnimationKey);
        animatedEnergyIcon_->setHidden(true);
    }
}

void AnimalSelectDialogView::dismissed(Object* sender) {
    // The page may hold the last reference to this dialog.
    Ref<AnimalSelectDialogView> keep(this);
    if (auto* page = dynamic_cast<RegionMapViewController*>(CallCenter::getInstanceOfViewController(RegionMapViewController::kPageName).get()))
        page->levelDialogClosed(this);
    XibDialogView::dismissed(sender);
}
