#include "vannic/framework/QuestScreens/QuestMenu.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/NotificationCenterPal.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/QuestScreens/QuestDialogs.h"
#include "vannic/framework/QuestScreens/QuestHelper.h"
#include "vannic/framework/QuestScreens/QuestPart.h"
#include "vannic/framework/QuestScreens/QuestScreenSupport.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/TutorialArrows.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

using namespace quest_screens;

namespace {
bool isShownQuestByName(QuestBase* quest) { return quest && QuestMenuViewController::isShownQuest(*quest); }
}  // namespace

BEGIN_METHODS(QuestMenuAssistant)
METHOD("questManagerNotification:", &QuestMenuAssistant::questManagerNotification)
METHOD("updateCurrentlyDisplayedQuests", &QuestMenuAssistant::updateCurrentlyDisplayedQuests)
END_METHODS

BEGIN_METHODS(QuestMenuViewController)
METHOD("didJumpIntoPage", &QuestMenuViewController::didJumpIntoPage)
METHOD("didJumpOutOfPage", &QuestMenuViewController::didJumpOutOfPage)
METHOD("refresh", &QuestMenuViewController::refresh)
METHOD("scrollToTheTop", &QuestMenuViewController::scrollToTheTop)
METHOD("dismissed", &QuestMenuViewController::dismissed)
METHOD("backPressed", &QuestMenuViewController::backPressed)
METHOD("playTapSound", &QuestMenuViewController::playTapSound)
METHOD("animateIdleHand", &QuestMenuViewController::animateIdleHand)
CLASS_METHOD("isShownQuest:", &isShownQuestByName)
END_METHODS

BEGIN_METHODS(QuestMenuRowView)
METHOD("showQuestPartView", &QuestMenuRowView::showQuestPartView)
METHOD("completeExpiredQuest", &QuestMenuRowView::completeExpiredQuest)
END_METHODS

namespace {
// Lives to the end of the process: never destroyed at exit, after the quest manager.
Ref<QuestMenuAssistant>& assistantSlot() {
    static auto* slot = new Ref<QuestMenuAssistant>();
    return *slot;
}

bool inTutorial() { return TutorialHelper::service()->isUserInTutorial(); }

Ref<QuestBase> tutorialQuest() { return cast<QuestBase>(GameContextBase::instance().tutorialQuest()); }

void setDebugId(UILabel* label, int32_t questId) {
    if (!label) return;
    const bool shown = ConfigManager::instance().C_SHOW_FPS();
    if (shown) label->setText(format("%d", questId));
    label->setHidden(!shown);
}

void setImage(UIImageView* view, const char* name) {
    if (view) view->setImage(UIImage::imageNamed(name));
}

// A slot of a picture by address and a text; an empty address or text hides its part.
void fillSlot(Q7ImageView* image, UILabel* label, const String& url, const String& text) {
    if (image) {
        image->setHidden(url.isEmpty());
        if (!url.isEmpty()) image->setImageUrl(url);
    }
    if (label) {
        label->setHidden(text.isEmpty());
        label->setText(text);
    }
}
}  // namespace

// ---------------------------------------------------------------- assistant

QuestMenuAssistant::~QuestMenuAssistant() {
    if (listening_) QuestManagerBase::instance().removeObserver(this);
}

void QuestMenuAssistant::init() {
    if (listening_) return;
    QuestManagerBase::instance().addObserver(this);
    listening_ = true;
}

bool QuestMenuAssistant::shouldShowQuest(const QuestBase& quest) const {
    if (!(quest.showInQuestMenu() || quest.isTutorial() || quest.isGuided())) return false;
    return quest.boardVersion() < 1 || quest.boardVersion() == currentBoardVersion();
}

void QuestMenuAssistant::setMaster(QuestMenuViewController* master) {
    master_ = WeakRef<QuestMenuViewController>(master);
    updateCurrentlyDisplayedQuests();
}

void QuestMenuAssistant::updateCurrentlyDisplayedQuests() {
    Ref<Array> list = Array::mutableArray();
    const Ref<Set>& current = QuestManagerBase::instance().currentQuests();
    if (Ref<Array> quests = current ? current->allObjects() : nullptr)
        for (const Value& element : *quests) {
            const QuestBase* quest = element.ptr<QuestBase>();
            if (quest && shouldShowQuest(*quest) && !quest->isHidden()) list->addObject(element);
        }
    VannicQuestManager::sortQuestMenuQuests(*list);
    const int32_t limit = GameContextBase::instance().appConstantForKey("questMenuItemLimit").intValue();
    if (limit > 0 && list->count() > static_cast<size_t>(limit)) list = list->subarrayWithRange(0, limit);
    currentlyDisplayedQuests_ = list;
    if (Ref<QuestMenuViewController> page = master_.lock()) page->refresh();
}

void QuestMenuAssistant::questManagerNotification(NotificationObject* note) {
    if (!note) return;
    const Notification& notification = note->notification();
    const String key = QuestManagerBase::keyForProgressedQuestTasks();
    if (notification.name() == key) {
        progressedQuests_ = Array::mutableArray();
        const Array* tasks = notification.userInfo() ? notification.userInfo()->objectForKey(key).ptr<Array>() : nullptr;
        if (tasks)
            for (const Value& element : *tasks)
                if (const QuestTaskBase* task = element.ptr<QuestTaskBase>())
                    if (Ref<QuestBase> quest = task->quest(); quest && !progressedQuests_->containsObject(Value(quest)))
                        progressedQuests_->addObject(Value(quest));
        if (Ref<QuestMenuViewController> page = master_.lock()) page->scrollToTheTop();
    }
    updateCurrentlyDisplayedQuests();
}

long QuestMenuAssistant::tableViewNumberOfRowsInSection(UITableView&, long) {
    if (inTutorial() && tutorialQuest()) return 1;
    return static_cast<long>(currentlyDisplayedQuests_->count());
}

Ref<UITableViewCell> QuestMenuAssistant::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    const String identifier = QuestMenuRowView::cellIdentifier();
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = make<XibViewTableCell>(1, QuestMenuRowView::staticClassInfo(), identifier);
    cell->setBackgroundColor(UIColor::clearColor());
    auto* row = dynamic_cast<QuestMenuRowView*>(cell->xibView());
    if (!row) return cell;
    Ref<QuestBase> tutorial = inTutorial() ? tutorialQuest() : nullptr;
    if (tutorial) {
        row->setQuest(tutorial, false);
    } else if (indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < currentlyDisplayedQuests_->count()) {
        const Value quest = currentlyDisplayedQuests_->objectAtIndex(indexPath.row);
        row->setQuest(Ref<QuestBase>(quest.ptr<QuestBase>()), progressedQuests_->containsObject(quest));
    }
    return cell;
}

double QuestMenuAssistant::tableViewHeightForRowAtIndexPath(UITableView& table, const IndexPath&) {
    return table.rowHeight() * ConfigManager::instance().C_SCALING_FACTOR();
}

// ---------------------------------------------------------------- page

QuestMenuViewController::QuestMenuViewController() : VannicViewController("QuestMenuViewController", nullptr) {}

Ref<QuestMenuAssistant> QuestMenuViewController::assistant() {
    Ref<QuestMenuAssistant>& slot = assistantSlot();
    if (!slot) {
        slot = make<QuestMenuAssistant>();
        slot->init();
    }
    return slot;
}

void QuestMenuViewController::setAssistant(const Ref<QuestMenuAssistant>& assistant) { assistantSlot() = assistant; }

bool QuestMenuViewController::isShownQuest(const QuestBase& quest) { return assistant()->shouldShowQuest(quest); }

void QuestMenuViewController::viewDidLoad() {
    Ref<QuestMenuAssistant> helper = assistant();
    if (questTableView_) {
        questTableView_->setDataSource(helper.get());
        questTableView_->setDelegate(helper.get());
    }
    helper->setMaster(this);
}

void QuestMenuViewController::viewWillAppear(bool) {
    if (closeButton_) closeButton_->setBackgroundImage(UIImage::imageNamed(boardPrefixed("close_button.png")), UIControl::StateNormal);
    if (dialogBackgroundImageView_) dialogBackgroundImageView_->setImage(nonCachedPngImageNamed(boardPrefixed("dialog_backgr_large.png")));
    if (questManagerBackgroundImageView_)
        questManagerBackgroundImageView_->setImage(nonCachedPngImageNamed(boardPrefixed("quest_manager_backgr.png")));
    setVisible(seasonalOverlay_.get(), currentBoardVersion() == 1);
}

void QuestMenuViewController::viewDidUnload() {
    questTableView_ = nullptr;
    questName_ = nullptr;
    closeButton_ = nullptr;
    tutorialArrow_ = nullptr;
    dialogBackgroundImageView_ = nullptr;
    questManagerBackgroundImageView_ = nullptr;
    seasonalOverlay_ = nullptr;
    tapHand_ = nullptr;
    if (assistant()->master() == this) assistant()->setMaster(nullptr);
}

void QuestMenuViewController::didJumpIntoPage() {
    assistant()->updateCurrentlyDisplayedQuests();
    cancelIdleHandAnimationTimer();
    if (inTutorial() || idleTapHandAnimationShowing_) return;
    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoBase> player = context.userInfo();
    const int64_t level = player ? player->level() : 0;
    if (level > context.appConstantForKey("idleTapHandAnimationMaxLevel").intValue()) return;
    const double delay = context.appConstantForKey("idleTapHandAnimationQuestMenuTime").doubleValue();
    idleTapHandAnimationTimer_ = make<GameLoopTimerSelector>(this, "animateIdleHand", delay, Ref<Array>(), 0);
    GameLoopTimerSelector::addToGameLoop(idleTapHandAnimationTimer_);
    idleTapHandAnimationShowing_ = true;
}

void QuestMenuViewController::didJumpOutOfPage() { cancelIdleHandAnimationTimer(); }

void QuestMenuViewController::animateIdleHand() {
    if (!tapHand_ || !questTableView_) return;
    tapHand_->setHidden(false);
    const Point center = questTableView_->center();
    AnimUtils::rightTapping(tapHand_.get(), {center.x * 1.3, center.y / 2.1});
}

void QuestMenuViewController::cancelIdleHandAnimationTimer() {
    if (idleTapHandAnimationTimer_) GameLoopTimerSelector::removeFromGameLoop(idleTapHandAnimationTimer_);
    idleTapHandAnimationTimer_ = nullptr;
    idleTapHandAnimationShowing_ = false;
    stopIdleHandAnimation();
}

void QuestMenuViewController::stopIdleHandAnimation() {
    if (!tapHand_) return;
    tapHand_->setHidden(true);
    tapHand_->layer()->removeAllAnimations();
}

void QuestMenuViewController::refresh() {
    if (tutorialArrow_) {
        const bool questMode = TutorialHelper::service()->isTutorialQuestMode();
        tutorialArrow_->setHidden(!questMode);
        if (questMode) TutorialArrows::flashArrow(tutorialArrow_.get(), 11);
    }
    setVisible(closeButton_.get(), !inTutorial());
    refreshQuests();
}

void QuestMenuViewController::refreshQuests() {
    if (!questTableView_) return;
    questTableView_->reloadData();
    const long rows = assistant()->tableViewNumberOfRowsInSection(*questTableView_, 0);
    setText(questName_.get(), format(localized("S_QUEST_MENU_HEADER").c_str(), rows));
}

void QuestMenuViewController::scrollToTheTop() {
    if (questTableView_) questTableView_->setContentOffset({0, 0}, false);
}

void QuestMenuViewController::dismissed() {
    if (!TutorialHelper::service()->isTutorialQuestMode()) jumpToPage("GameViewController", 2);
    SoundEffect::playForAction("closeQuestMenu");
}

void QuestMenuViewController::playTapSound() { playRootTapSound(); }

// ---------------------------------------------------------------- row

QuestMenuRowView::~QuestMenuRowView() {
    if (timer_) timer_->invalidate();
    if (stampTimer_) stampTimer_->invalidate();
}

void QuestMenuRowView::setQuest(const Ref<QuestBase>& quest, bool progressStampShown) {
    quest_ = quest;
    progressStampShown_ = progressStampShown;
    refresh();
}

void QuestMenuRowView::refresh() {
    if (!quest_) return;
    if (quest_->isExpired())
        setupExpiredQuest();
    else if (quest_->isChain())
        setupChainQuest();
    else if (quest_->displaysAsNew())
        setupNewQuest();
    else
        setupNormalQuest();
    expired_ = quest_->isExpired();
    setupTimer();
}

String QuestMenuRowView::iconUrl() const { return quest_ ? quest_screens::iconUrl(quest_->icon()) : String(); }

void QuestMenuRowView::useLayout(UIView* layout, UILabel* name, Q7ImageView* icon, UILabel* debug) {
    if (layout) layout->setHidden(false);
    fillContainer(questViewContainer_.get(), layout);
    if (layout && !questViewContainer_) layout->setFrame({{0, 0}, frame().size});
    setText(name, quest_->title());
    // The row's clear button lies over its face: a player knows it by the quest's title.
    if (questButton_) questButton_->setAccessibilityLabel(quest_->title());
    if (icon) icon->setImageUrl(iconUrl());
    setDebugId(debug, quest_->questId());
}

void QuestMenuRowView::setupNewQuest() {
    useLayout(unstartedQuestView_.get(), unstartedQuestNameLabel_.get(), unstartedQuestIconImageView_.get(),
              unstartedDebugIdLabel_.get());
    showProgressStamp(unstartedProgressStampContainer_ ? unstartedProgressStampContainer_.get() : unstartedProgressStampImageView_.get());
    if (tutorialArrowImageView_) {
        tutorialArrowImageView_->setHidden(!quest_->isTutorial());
        if (quest_->isTutorial()) TutorialArrows::flashArrow(tutorialArrowImageView_.get(), 10);
    }
    setVisible(unstartedFeaturedStampContainer_.get(), isFeatured(*quest_));
}

void QuestMenuRowView::setupChainQuest() {
    useLayout(chainedQuestView_.get(), chainedQuestNameLabel_.get(), chainedQuestIconImageView_.get(), chainedDebugIdLabel_.get());
    const String reward = quest_->chainRewardImageName();
    if (!reward.isEmpty() && chainedQuestRewardImageView_) chainedQuestRewardImageView_->setImageUrl(rewardImageUrl(reward));
    QuestHelper::setBarProgress(quest_->chainLength(), quest_->chainPart(), chainedQuestProgressImageView_.get(),
                                chainedQuestBubblesView_.get());
    setText(chainedProgressLabel_.get(), format("%d/%d", quest_->chainPart(), quest_->chainLength()));
    showProgressStamp(chainedProgressStampContainer_ ? chainedProgressStampContainer_.get() : chainedProgressStampImageView_.get());
    badgesAndBackgrounds(chainedFeaturedStampContainer_.get(), chainedDailyStampContainer_.get(), chainedFeaturedBG_.get(),
                         chainedQuestIconFeaturedBG_.get(), chainedDailyBG_.get(), chainedQuestIconDailyBG_.get(),
                         chainedNormalBG_.get(), chainedQuestIconNormalBG_.get());
}

void QuestMenuRowView::setupNormalQuest() {
    useLayout(timedQuestView_.get(), timedQuestNameLabel_.get(), timedQuestIconImageView_.get(), timedDebugIdLabel_.get());
    rewardSlots();
    showProgressStamp(timedProgressStampContainer_ ? timedProgressStampContainer_.get() : timedProgressStampImageView_.get());
    badgesAndBackgrounds(timedFeaturedStampContainer_.get(), timedDailyStampContainer_.get(), timedFeaturedBG_.get(),
                         timedQuestIconFeaturedBG_.get(), timedDailyBG_.get(), timedQuestIconDailyBG_.get(), timedNormalBG_.get(),
                         timedQuestIconNormalBG_.get());
    if (questRewardContainer_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*questRewardContainer_, 3);
}

void QuestMenuRowView::setupExpiredQuest() {
    useLayout(expiredQuestView_.get(), expiredQuestNameLabel_.get(), expiredQuestIconImageView_.get(), expiredDebugIdLabel_.get());
}

void QuestMenuRowView::badgesAndBackgrounds(UIView* featuredStamp, UIView* dailyStamp, UIView* featuredBG, UIView* featuredIconBG,
                                            UIView* dailyBG, UIView* dailyIconBG, UIView* normalBG, UIView* normalIconBG) {
    const bool featured = isFeatured(*quest_);
    const bool daily = !featured && isRecurring(*quest_);
    setVisible(featuredStamp, featured);
    setVisible(dailyStamp, daily);
    setVisible(featuredBG, featured);
    setVisible(featuredIconBG, featured);
    setVisible(dailyBG, daily);
    setVisible(dailyIconBG, daily);
    setVisible(normalBG, !featured && !daily);
    setVisible(normalIconBG, !featured && !daily);
}

void QuestMenuRowView::rewardSlots() {
    const QuestBase& q = *quest_;
    const bool twoCurrencies = ConfigManager::instance().C_SHOW_QUEST_TWO_CURRENCY();
    auto plus = [](int64_t value) { return format(localized("S_BASE_LABEL_PLUS_OBJ").c_str(), amount(value)); };
    setVisible(timedQuestCashImageView_.get(), true);
    setVisible(timedQuestCashLabel_.get(), true);
    if (q.rewardFavorPoints() != 0) {
        UIImageView* image = twoCurrencies ? timedQuestGemImageView_.get() : timedQuestCashImageView_.get();
        UILabel* label = twoCurrencies ? timedQuestGemLabel_.get() : timedQuestCashLabel_.get();
        setImage(image, "gem_small.png");
        setText(label, plus(q.rewardFavorPoints()));
        setVisible(image, true);
        setVisible(label, true);
    } else if (twoCurrencies) {
        setVisible(timedQuestGemImageView_.get(), false);
        setVisible(timedQuestGemLabel_.get(), false);
    }
    if (twoCurrencies || q.rewardFavorPoints() == 0) {
        const std::pair<int64_t, const char*> currencies[] = {
            {q.rewardCash(), "coins_small.png"}, {q.rewardFood(), "food_small.png"}, {q.rewardSecondary(), "spellstone_small.png"}};
        bool any = false;
        for (const auto& [value, image] : currencies)
            if (value != 0) {
                setImage(timedQuestCashImageView_.get(), image);
                setText(timedQuestCashLabel_.get(), plus(value));
                any = true;
                break;
            }
        if (!any) {
            setVisible(timedQuestCashImageView_.get(), false);
            setVisible(timedQuestCashLabel_.get(), false);
        }
    }

    setVisible(timedQuestXPImageView_.get(), true);
    setVisible(timedQuestXPLabel_.get(), true);
    const bool items = ConfigManager::instance().C_SHOW_QUEST_REWARD_ITEMS();
    if (items && q.rewardItemId() > 0) {
        Ref<ItemBase> item = ItemBase::loadById(q.rewardItemId());
        fillSlot(timedQuestXPImageView_.get(), timedQuestXPLabel_.get(),
                 item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String(),
                 item ? format(localized("S_BASE_LABEL_PLUS_INT").c_str(), q.rewardItemQuantity()) : String());
    } else if (items && q.rewardUnlockItemId() > 0) {
        Ref<ItemBase> item = ItemBase::loadById(q.rewardUnlockItemId());
        fillSlot(timedQuestXPImageView_.get(), timedQuestXPLabel_.get(),
                 item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String(), item ? item->name() : String());
    } else if (items && q.rewardUnlockCraftId() > 0) {
        Ref<CraftBase> craft = CraftBase::loadById(q.rewardUnlockCraftId());
        fillSlot(timedQuestXPImageView_.get(), timedQuestXPLabel_.get(), craft ? craft->thumbnailUrl() : String(),
                 craft ? craft->name() : String());
    } else if (q.rewardExperience() != 0) {
        if (timedQuestXPImageView_) timedQuestXPImageView_->setImage(UIImage::imageNamed("exp_small.png"));
        setText(timedQuestXPLabel_.get(), format(localized("S_BASE_LABEL_PLUS_INT").c_str(), q.rewardExperience()));
    } else {
        setVisible(timedQuestXPImageView_.get(), false);
        setVisible(timedQuestXPLabel_.get(), false);
    }

    if (!timedQuestThirdImageView_ || !timedQuestThirdLabel_) return;
    Ref<ItemBase> item = q.rewardItemId() > 0 ? ItemBase::loadById(q.rewardItemId()) : nullptr;
    if (q.rewardItemId() > 0)
        fillSlot(timedQuestThirdImageView_.get(), timedQuestThirdLabel_.get(),
                 item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String(), plus(q.rewardItemQuantity()));
    else
        fillSlot(timedQuestThirdImageView_.get(), timedQuestThirdLabel_.get(), String(), String());
}

void QuestMenuRowView::showProgressStamp(UIView* stamp) {
    if (!stamp) return;
    if (!progressStampShown_) {
        stamp->setHidden(true);
        return;
    }
    stamp->setHidden(false);
    if (stampTimer_) stampTimer_->invalidate();
    stamp->setAlpha(1.0);
    WeakRef<QuestMenuRowView> weak(this);
    WeakRef<UIView> weakStamp(stamp);
    stampTimer_ = RunLoop::main().scheduleTimer(3.0, 0, [weak, weakStamp] {
        Ref<QuestMenuRowView> self = weak.lock();
        Ref<UIView> view = weakStamp.lock();
        if (self && view) self->fadeOutProgressStamp(view.get());
    });
}

void QuestMenuRowView::fadeOutProgressStamp(UIView* stamp) { AnimUtils::fadeOut(stamp, 1.0); }

void QuestMenuRowView::animationCompletedForView(UIView* view) {
    setVisible(view, false);
    progressStampShown_ = false;
}

UIView* QuestMenuRowView::timeView() const {
    if (quest_->isChain()) return chainedQuestTimeView_.get();
    if (quest_->displaysAsNew()) return unstartedQuestTimeView_.get();
    return timedQuestTimeView_.get();
}

int32_t QuestMenuRowView::timeLeft() const { return quest_ ? quest_screens::timeLeft(*quest_) : 0; }

void QuestMenuRowView::setupTimer() {
    reset();
    if (!quest_ || quest_->isExpired()) return;
    UIView* view = timeView();
    if (timeLeft() < 1) {
        setVisible(view, false);
        return;
    }
    setVisible(view, true);
    WeakRef<QuestMenuRowView> weak(this);
    timer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [weak] {
        if (Ref<QuestMenuRowView> self = weak.lock()) self->updateTimer();
    });
    updateTimer();
}

void QuestMenuRowView::updateTimer() {
    if (!quest_) return;
    const int32_t t = timeLeft();
    if (t <= 0) {
        if (!expired_) {
            setupExpiredQuest();
            expired_ = true;
        }
        return;
    }
    const CountdownText text = countdownText(t);
    if (quest_->isExpired()) return;
    UILabel* number = quest_->isChain() ? chainedQuestTimeLabel_.get()
                      : quest_->displaysAsNew() ? unstartedQuestTimeLabel_.get() : timedQuestTimeLabel_.get();
    UILabel* unit = quest_->isChain() ? chainedQuestTimeUnitLabel_.get()
                    : quest_->displaysAsNew() ? unstartedQuestTimeUnitLabel_.get() : timedQuestTimeUnitLabel_.get();
    UIView* view = timeView();
    if (number && number->text() != text.number) {
        number->setText(text.number);
        addTimeAnimation(view);
    }
    if (unit && unit->text() != text.unit) {
        unit->setText(text.unit);
        addTimeAnimation(view);
    }
}

void QuestMenuRowView::addTimeAnimation(UIView* view) { blink(view); }

void QuestMenuRowView::reset() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

void QuestMenuRowView::showQuestPartView() {
    TutorialHelper::service()->tappedOnTutorialQuest();
    if (!quest_ || quest_->isExpired()) return;
    Ref<QuestBase> quest = quest_;
    if (quest->isNew() && quest->illustrationViews() && !quest->illustrationViews()->isEmpty()) {
        jumpToPage("GameViewController", 0);
        GameScreenServices::instance().tryToShowQuestIllustrationDialogViewWithQuest(quest);
    } else if (quest->isNew() && quest->introView()) {
        QuestAlertDialogView::viewWithQuest(quest)->show();
    } else {
        if (Ref<QuestPartViewController> page = cast<QuestPartViewController>(screenNamed("QuestPartViewController")))
            page->setQuest(quest);
        jumpToPage("QuestPartViewController", 5);
        SoundEffect::playForAction("openQuestPartFromQuestMenu");
    }
    refresh();
}

void QuestMenuRowView::completeExpiredQuest() {
    if (!quest_) return;
    VannicQuestManager& manager = VannicQuestManager::shared();
    if (manager.canBuyRewardsForExpiredQuest(*quest_))
        QuestAlertDialogView::viewWithQuest(quest_)->show();
    else
        manager.completeExpiredQuest(*quest_, false);
}
