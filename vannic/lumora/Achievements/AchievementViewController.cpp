#include "vannic/lumora/Achievements/AchievementViewController.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/MathUtil.h"
#include "base/PAL/NotificationCenterPal.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Achievements/AchievementText.h"
#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIGeometry.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Achievements/AchievementUtil.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(AchievementViewController)
    METHOD("refresh", &AchievementViewController::refresh)
    METHOD("willJumpIntoPage", &AchievementViewController::willJumpIntoPage)
    METHOD("didJumpIntoPage", &AchievementViewController::didJumpIntoPage)
    METHOD("didJumpOutOfPage", &AchievementViewController::didJumpOutOfPage)
    METHOD("dismissed", &AchievementViewController::dismissed)
    METHOD("pageBack", &AchievementViewController::pageBack)
    METHOD("pageForward", &AchievementViewController::pageForward)
    METHOD("goToProfile", &AchievementViewController::goToProfile)
    METHOD("goToFPStore", &AchievementViewController::goToFPStore)
    METHOD("updateCompletionRatio", &AchievementViewController::updateCompletionRatio)
    METHOD("setUiDisabled:", &AchievementViewController::setUiDisabled)
    METHOD("goToPage:", &AchievementViewController::goToPage)
    METHOD("goToPageForIndex:", &AchievementViewController::goToPageForIndex)
END_METHODS
BEGIN_METHODS(LumoraAchievementRowView)
    METHOD("setupWithObject:", &LumoraAchievementRowView::setupWithObject)
    METHOD("getAchievementRewards", &LumoraAchievementRowView::getAchievementRewards)
    METHOD("updateUI", &LumoraAchievementRowView::updateUI)
    METHOD("cleanUpFlash", &LumoraAchievementRowView::cleanUpFlash)
    METHOD("questManagerNotification:", &LumoraAchievementRowView::questManagerNotification)
END_METHODS

namespace {
constexpr int32_t kAchievementQuests = AchievementUtil::kAchievementQuestType;

double scaling() { return ConfigManager::instance().C_SCALING_FACTOR(); }
QuestManagerBase& quests() { return QuestManagerBase::instance(); }

std::vector<int64_t> achievementTaskTypes() {
    const auto* constants = dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get());
    return quests_detail::numbers(constants ? constants->achievementQuestTaskTypes().get() : nullptr, "achievementQuestTaskTypes");
}

QuestTaskBase* firstTask(const QuestBase& quest) {
    std::vector<QuestTaskBase*> tasks = quest.taskList();
    return tasks.empty() ? nullptr : tasks.front();
}

// The members of the set holding a task of the type, in quest id order so the sort that
// follows starts from a fixed order.
void appendWithTaskType(Array& list, const Set* set, int64_t taskType, bool childless) {
    if (!set) return;
    std::vector<Ref<QuestBase>> found;
    for (const Set::Entry& member : *set) {
        Ref<QuestBase> quest = member.key.as<QuestBase>();
        if (!quest || !quest->containsQuestTaskType(static_cast<int32_t>(taskType))) continue;
        if (childless && quest->childIds() && quest->childIds()->count()) continue;
        found.push_back(quest);
    }
    std::sort(found.begin(), found.end(), [](const Ref<QuestBase>& a, const Ref<QuestBase>& b) { return a->questId() < b->questId(); });
    for (const Ref<QuestBase>& quest : found) list.addObject(Value(quest));
}


void askGameScreen(const char* selector) {
    Ref<Object> game = CallCenter::currentInstanceOfViewController("GameViewController");
    if (game && respondsToSelector(game.get(), selector)) performSelector(game.get(), selector);
}
}  // namespace

// ---------------------------------------------------------------- screen

AchievementViewController::AchievementViewController() : VannicViewController(String("AchievementViewController"), nullptr) {}

AchievementViewController::~AchievementViewController() {
    if (achievementScrollView_) achievementScrollView_->setDelegate(nullptr);
}

void AchievementViewController::viewDidLoad() {
    numPages_ = 0;
    page_ = 0;
    lastPage_ = 0;
    achievementItemViews_ = Array::mutableArray();
    if (achievementScrollView_) achievementScrollView_->setDelegate(this);
    // The page system places and scales the page; its body keeps the middle by its margins.
}

void AchievementViewController::willJumpIntoPage() {
    VannicViewController::willJumpIntoPage();
    view();
    page_ = lastPage_;
    goToPage(page_);
}

void AchievementViewController::didJumpIntoPage() {
    if (closeButton_) closeButton_->setEnabled(true);
    for (size_t index = 0; index < achievementItemList_->count(); ++index) {
        Ref<QuestBase> quest = achievementItemList_->objectAtIndex(index).as<QuestBase>();
        QuestTaskBase* task = quest ? firstTask(*quest) : nullptr;
        if (!task || AchievementUtil::achievementProgressForTask(*task) < task->value() || quests().isCompletedQuest(*quest)) continue;
        goToPageForIndex(static_cast<int32_t>(index));
        updatePageButtons();
        return;
    }
}

void AchievementViewController::didJumpOutOfPage() {
    lastPage_ = page_;
    achievementItemViews_->removeAllObjects();
    if (achievementScrollView_)
        for (const Ref<UIView>& subview : std::vector<Ref<UIView>>(achievementScrollView_->subviews())) subview->removeFromSuperview();
}

void AchievementViewController::dismissed() {
    askGameScreen("refreshQuestButtons");
    askGameScreen("refreshAchievements");
    PageSupport::switchTo("GameViewController", 2);
}

void AchievementViewController::goToProfile() { askGameScreen("experienceButtonTapped"); }

void AchievementViewController::refresh() {
    view();
    updateGemButton();
    updateXpButton();
    achievementItemList_ = Array::mutableArray();
    const Ref<Set> current = quests().currentQuestsWithCustomType(kAchievementQuests);
    const Ref<Set> completed = quests().completedQuestsWithCustomType(kAchievementQuests);
    for (int64_t taskType : achievementTaskTypes()) {
        appendWithTaskType(*achievementItemList_, current.get(), taskType, false);
        appendWithTaskType(*achievementItemList_, completed.get(), taskType, true);
    }
    achievementItemList_->sortUsingComparator(
        [](const Value& a, const Value& b) { return a.as<QuestBase>()->compareByDisplayPriority(*b.as<QuestBase>()); });
    updateCompletionRatio();
    setupPage();
}

void AchievementViewController::updateGemButton() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (gemButton_ && player) gemButton_->setTitle(achievement_text::amount(player->displayFavor()), UIControl::StateNormal);
    if (gemSaleOverlay_) gemSaleOverlay_->setHidden(true);
}

void AchievementViewController::updateXpButton() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return;
    const int64_t level = player->level();
    if (xpButton_) xpButton_->setTitle(achievement_text::amount(level), UIControl::StateNormal);
    Ref<Array> schedule = GameContextBase::instance().levelSchedule();
    auto entry = [&](int64_t index) -> int64_t {
        return schedule && index >= 0 && static_cast<size_t>(index) < schedule->count() ? schedule->objectAtIndex(static_cast<size_t>(index)).longLongValue() : 0;
    };
    const bool known = schedule && level >= 1 && static_cast<size_t>(level) <= schedule->count();
    int64_t start = level >= 2 ? entry(level - 2) : 0;
    const int64_t end = known ? entry(level - 1) : 0;
    int64_t shown = player->displayExperience();
    if (level >= 2 && known && shown < start) {
        player->setDisplayExperience(player->experience());
        shown = player->displayExperience();
    }
    // A level the schedule does not reach, or an empty span, shows a full bar.
    const bool full = !known || end <= start;
    const int64_t into = MathUtil::saturatingSubtract(shown, start), span = MathUtil::saturatingSubtract(end, start);
    if (xpLabel_) xpLabel_->setText(format("%@/%@", achievement_text::amount(full ? shown : into), achievement_text::amount(full ? shown : span)));
    if (xpFillView_ && xpBackgroundView_) {
        const double share = full ? 1.0 : std::clamp(static_cast<double>(into) / static_cast<double>(span), 0.0, 1.0);
        Rect fill = xpFillView_->frame();
        fill.size.width = xpBackgroundView_->frame().size.width * share;
        xpFillView_->setFrame(fill);
    }
}

void AchievementViewController::updateCompletionRatio() {
    int32_t done = 0;
    const Ref<Set> completed = quests().completedQuestsWithCustomType(kAchievementQuests);
    for (int64_t taskType : achievementTaskTypes())
        if (completed)
            for (const Set::Entry& member : *completed)
                if (Ref<QuestBase> quest = member.key.as<QuestBase>(); quest && quest->containsQuestTaskType(static_cast<int32_t>(taskType))) ++done;
    int32_t total = 0;
    if (Ref<Object> manager = Ref<Object>(&quests()); respondsToSelector(manager.get(), "totalAchievementQuests"))
        total = performSelector(manager.get(), "totalAchievementQuests").intValue();
    if (completedRatioLabel_) completedRatioLabel_->setText(format("%d/%d", done, total));
}

void AchievementViewController::setupPage() {
    if (!achievementScrollView_) return;
    UIScrollView& scroll = *achievementScrollView_;
    for (const Ref<UIView>& subview : std::vector<Ref<UIView>>(scroll.subviews())) subview->removeFromSuperview();
    const size_t count = achievementItemList_->count();
    for (size_t index = 0; index < count; ++index) {
        Ref<LumoraAchievementRowView> row;
        if (index < achievementItemViews_->count()) {
            row = achievementItemViews_->objectAtIndex(index).as<LumoraAchievementRowView>();
        } else {
            row = make<LumoraAchievementRowView>();
            row->init();
            const Size size = row->frame().size;
            row->setFrame(makeRect(static_cast<double>(index / kRowsPerColumn) * size.width,
                                   static_cast<double>(index % kRowsPerColumn) * size.height, size.width, size.height));
            achievementItemViews_->addObject(Value(row));
        }
        row->setupWithObject(achievementItemList_->objectAtIndex(index).as<QuestBase>());
        scroll.addSubview(row.get());
    }
    while (achievementItemViews_->count() > count) achievementItemViews_->removeLastObject();
    const Size visible = scroll.bounds().size;
    const size_t pages = (count + kRowsPerPage - 1) / kRowsPerPage;
    scroll.setContentSize({static_cast<double>(pages) * visible.width, visible.height});
    scroll.setContentOffset({0, 0});
    page_ = 0;
    numPages_ = visible.width > 0 ? static_cast<int32_t>(pages) : 0;
    updatePageButtons();
}

void AchievementViewController::setUiDisabled(bool disabled) {
    if (closeButton_) closeButton_->setEnabled(!disabled);
    NotificationCenter::defaultCenter().post(kUIDisabledNotification, Value(disabled));
}

// ---------------------------------------------------------------- paging

void AchievementViewController::scrollToPage() {
    if (achievementScrollView_) achievementScrollView_->setContentOffset({page_ * achievementScrollView_->bounds().size.width, 0});
}

void AchievementViewController::pageBack() {
    if (page_ > 0) {
        --page_;
        scrollToPage();
        updatePageButtons();
    } else if (pageBackButton_) {
        pageBackButton_->setHidden(true);
    }
}

void AchievementViewController::pageForward() {
    if (page_ + 1 < numPages_) {
        ++page_;
        scrollToPage();
        updatePageButtons();
    } else if (pageForwardButton_) {
        pageForwardButton_->setHidden(true);
    }
}

void AchievementViewController::updatePageButtons() {
    if (pageBackButton_) pageBackButton_->setHidden(page_ == 0);
    if (pageForwardButton_) pageForwardButton_->setHidden(page_ + 1 >= numPages_);
}

void AchievementViewController::goToPage(int32_t page) {
    page_ = page;
    scrollToPage();
    updatePageButtons();
}

void AchievementViewController::goToPageForIndex(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= achievementItemList_->count()) return;
    page_ = index / kRowsPerPage;
    scrollToPage();
}

void AchievementViewController::scrollViewWillBeginDragging(UIScrollView&) {
    if (pageBackButton_) pageBackButton_->setEnabled(false);
    if (pageForwardButton_) pageForwardButton_->setEnabled(false);
}

void AchievementViewController::scrollingEnded(UIScrollView& scrollView) {
    const double width = scrollView.bounds().size.width;
    if (width > 0) page_ = static_cast<int32_t>(std::lround(scrollView.contentOffset().x / width));
    if (pageBackButton_) pageBackButton_->setEnabled(true);
    if (pageForwardButton_) pageForwardButton_->setEnabled(true);
    scrollView.setScrollEnabled(true);
    updatePageButtons();
}

// ---------------------------------------------------------------- flights

void AchievementViewController::flyGemsToHudFrom(const Point& from, int32_t amount) { fly(from, amount, true); }
void AchievementViewController::flyXPToHudFrom(const Point& from, int32_t amount) { fly(from, amount, false); }

void AchievementViewController::fly(const Point& from, int32_t amount, bool favor) {
    UIButton* button = favor ? gemButton_.get() : xpButton_.get();
    if (!button || !achievementScrollView_) return;
    const double side = 45 * scaling();
    Point start = from;
    start.x += achievementScrollView_->frame().origin.x - achievementScrollView_->contentOffset().x;
    start.y += achievementScrollView_->frame().origin.y;
    if (centerView_) {
        start.x += centerView_->frame().origin.x;
        start.y += centerView_->frame().origin.y;
    }
    if (!favor) start.x -= side;
    Ref<Q7ImageView> icon = make<Q7ImageView>(makeRect(0, 0, side, side));
    icon->setCenter(start);
    icon->setHidden(true);
    icon->setImage(UIImage::imageNamed(favor ? "gem_small.png" : "exp_small.png"));
    view()->addSubview(icon.get());
    Ref<Q7TitleLabel> label = getAnimLabelWithAmount(amount, icon->frame());
    label->setHidden(true);
    view()->addSubview(label.get());

    Point target{button->frame().origin.x + 10 * scaling(), button->center().y};
    if (favor) target = {std::trunc(target.x), std::trunc(target.y)};
    if (UIView* holder = button->superview()) target = holder->convertPointToView(target, view());
    animateIcon(icon.get(), target, 0);
    animateIcon(label.get(), {target.x + icon->frame().size.width / 1.5, target.y}, 0);
}

Ref<Q7TitleLabel> AchievementViewController::getAnimLabelWithAmount(int32_t amount, const Rect& iconFrame) {
    Ref<Q7TitleLabel> label = make<Q7TitleLabel>();
    label->setBackgroundColor(UIColor::clearColor());
    label->setText(format("+%@", StringFormats::stringWithAmount(amount)));
    const String fontName = label->font() ? label->font()->fontName() : String();
    label->setFont(UIFont::fontWithName(fontName, 14 * scaling()));
    label->sizeToFit();
    ViewArrangement::setScaledSize(*label, label->frame().size);
    label->setTextColor(UIColor::whiteColor());
    label->setShadowColor(UIColor::colorWithWhite(0, 0.8));
    label->setShadowOffset({scaling(), scaling()});
    label->setFrame(makeRect(iconFrame.origin.x + iconFrame.size.width / 1.25, iconFrame.origin.y, label->frame().size.width + 15,
                             iconFrame.size.height));
    return label;
}

void AchievementViewController::animateIcon(UIView* icon, const Point& target, double delay) {
    if (!icon) return;
    AnimUtils::curveFlight(icon, target, delay, kFlightSeconds);
    Ref<UIView> held(icon);
    RunLoop::main().scheduleTimer(delay + kFlightSeconds, 0, [held] { held->removeFromSuperview(); });
}

// ---------------------------------------------------------------- row

LumoraAchievementRowView::~LumoraAchievementRowView() {
    if (updateTimer_) updateTimer_->invalidate();
    if (rewardTimer_) rewardTimer_->invalidate();
    stopObserving();
}

void LumoraAchievementRowView::stopObserving() {
    uiDisabledObserver_.reset();
    if (observingManager_) quests().removeObserver(this);
    observingManager_ = false;
}

AchievementViewController* LumoraAchievementRowView::screen() const {
    return dynamic_cast<AchievementViewController*>(CallCenter::currentInstanceOfViewController("AchievementViewController").get());
}

int32_t LumoraAchievementRowView::ancestorCount(const QuestBase& quest) {
    std::unordered_set<int32_t> seen{quest.questId()};
    int32_t count = 0;
    for (Ref<QuestBase> parent = QuestBase::loadById(quest.getSingleParentId()); parent; parent = QuestBase::loadById(parent->getSingleParentId())) {
        if (!seen.insert(parent->questId()).second) break;
        ++count;
    }
    return count;
}

String LumoraAchievementRowView::imagePathForAchievementIconPath(double fraction) {
    if (fraction < 0.33) return "dialog_achievements_bottom.png";
    if (fraction < 0.66) return "dialog_achievements_mid.png";
    return "dialog_achievements_top.png";
}

void LumoraAchievementRowView::setBarProgressWithPercentage(double fraction) {
    if (!progressBar_ || !progressFill_) return;
    const double share = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    Rect fill = progressFill_->frame();
    fill.size.width = progressBar_->bounds().size.width * share;
    progressFill_->setFrame(fill);
}

void LumoraAchievementRowView::setupWithObject(const Ref<QuestBase>& quest) {
    stopObserving();
    achievement_ = quest;
    if (!quest) return;
    QuestTaskBase* task = firstTask(*quest);
    const int32_t ancestors = ancestorCount(*quest);
    const bool completed = quests().isCompletedQuest(*quest);
    const int32_t stages = completed ? ancestors + 1 : ancestors;
    const Q7ImageView* marks[] = {stage1Icon_.get(), stage2Icon_.get(), stage3Icon_.get()};
    for (int index = 0; index < 3; ++index)
        if (marks[index]) const_cast<Q7ImageView*>(marks[index])->setHidden(index >= stages);
    if (achievementLevelLabel_) achievementLevelLabel_->setText(format("%d", ancestors + 1));
    const int32_t chain = quest->chainLength();
    const double share = chain > 0 ? static_cast<double>(stages) / chain : 1.0;
    if (achievementIcon_) achievementIcon_->setImage(UIImage::imageNamed(imagePathForAchievementIconPath(share)));
    if (achievementDescription_) achievementDescription_->setText(task ? task->text() : String(""));
    if (completed) {
        for (UIView* shown : {progressBar_.get(), static_cast<UIView*>(progressAmount_.get()), static_cast<UIView*>(getRewardButton_.get()), starsView_.get()})
            if (shown) shown->setHidden(true);
        if (completedView_) completedView_->setHidden(false);
        if (achievementName_) achievementName_->setText(format("%@", quest->title()));
    } else {
        const int64_t progress = task ? AchievementUtil::achievementProgressForTask(*task) : 0;
        const int64_t value = task ? task->value() : 0;
        const bool ready = progress >= value;
        if (progressAmount_) {
            progressAmount_->setText(format("%@/%@", achievement_text::amount(progress), achievement_text::amount(value)));
            progressAmount_->setHidden(ready);
        }
        if (progressBar_) progressBar_->setHidden(ready);
        if (getRewardButton_) getRewardButton_->setHidden(!ready);
        if (starsView_) starsView_->setHidden(false);
        if (completedView_) completedView_->setHidden(true);
        if (achievementName_) achievementName_->setText(format("%@", task ? task->text() : String("")));
        setBarProgressWithPercentage(value > 0 ? static_cast<double>(progress) / value : 1.0);
    }
    if (getRewardButton_ && !getRewardButton_->isHidden()) AnimUtils::pulse(getRewardButton_.get());
    WeakRef<LumoraAchievementRowView> weak(this);
    uiDisabledObserver_ = NotificationCenter::defaultCenter().observe(AchievementViewController::kUIDisabledNotification, nullptr,
                                                                     [weak](const Notification& notification) {
                                                                         Ref<LumoraAchievementRowView> row = weak.lock();
                                                                         if (row && row->getRewardButton_)
                                                                             row->getRewardButton_->setEnabled(!notification.object().boolValue());
                                                                     });
    quests().addObserver(this);
    observingManager_ = true;
}

void LumoraAchievementRowView::getAchievementRewards() {
    if (!achievement_) return;
    QuestTaskBase* task = firstTask(*achievement_);
    if (!task) return;
    if (getRewardButton_) getRewardButton_->layer()->removeAllAnimations();
    Ref<QuestTaskBase> held(task);
    Ref<QuestBase> quest = achievement_;
    quests().setProgress(AchievementUtil::achievementProgressForTask(*task), *task, true, 2);
    if (AchievementViewController* page = screen()) page->setUiDisabled(true);
    if (updateTimer_) updateTimer_->invalidate();
    WeakRef<LumoraAchievementRowView> weak(this);
    updateTimer_ = RunLoop::main().scheduleTimer(kUIDisabledSeconds, 0, [weak] {
        if (Ref<LumoraAchievementRowView> row = weak.lock()) row->updateUI();
    });
    if (ancestorCount(*quest) + 1 == quest->chainLength() && quest->rewardItemId() != 0)
        MessageDialogView::viewWithCongratsMessage(StringFormats::localizedString("S_GET_TROPHY"), String())->show();
    if (flashView_) {
        flashView_->setHidden(false);
        UIView::animateWithDuration(kFlashSeconds, 0, UIView::AnimationOptionBeginFromCurrentState, [this] { flashView_->setAlpha(0); },
                                    [weak](bool) {
                                        if (Ref<LumoraAchievementRowView> row = weak.lock()) row->cleanUpFlash();
                                    });
    }
    SoundEffect::playForAction("achievmentCollection");
    if (rewardTimer_) rewardTimer_->invalidate();
    rewardTimer_ = RunLoop::main().scheduleTimer(kRewardFlightDelay, 0, [weak, held] {
        if (Ref<LumoraAchievementRowView> row = weak.lock()) row->animateRewardsForQuestTask(held);
    });
}

void LumoraAchievementRowView::animateRewardsForQuestTask(const Ref<QuestTaskBase>& task) {
    Ref<QuestBase> quest = task ? task->quest() : nullptr;
    AchievementViewController* page = screen();
    if (!quest || !page) return;
    const Point centre = center();
    if (quest->rewardExperience() > 0) page->flyXPToHudFrom(centre, quest->rewardExperience());
    if (quest->rewardFavorPoints() > 0) page->flyGemsToHudFrom(centre, quest->rewardFavorPoints());
}

void LumoraAchievementRowView::updateUI() {
    if (AchievementViewController* page = screen()) {
        page->setUiDisabled(false);
        page->updateGemButton();
        page->updateXpButton();
    }
}

void LumoraAchievementRowView::cleanUpFlash() {
    if (!flashView_) return;
    flashView_->setHidden(true);
    flashView_->setAlpha(1);
    flashView_->layer()->setOpacity(1);
}

void LumoraAchievementRowView::questManagerNotification(NotificationObject* notification) {
    if (!notification || !achievement_) return;
    const Notification& note = notification->notification();
    if (note.name() != QuestManagerBase::keyForCompletedQuests() || !note.userInfo()) return;
    const Array* completed = note.userInfo()->objectForKey(QuestManagerBase::keyForCompletedQuests()).ptr<Array>();
    if (!completed) return;
    for (const Value& member : *completed)
        if (Ref<QuestBase> quest = member.as<QuestBase>(); quest && quest->questId() == achievement_->questId()) {
            updateAchievement();
            return;
        }
}

void LumoraAchievementRowView::updateAchievement() {
    Ref<QuestBase> quest = achievement_;
    if (quest->childIds() && quest->childIds()->count()) {
        if (Ref<QuestBase> next = QuestBase::loadById(quest->childIds()->objectAtIndex(0).longLongValue())) setupWithObject(next);
    } else {
        setupWithObject(quest);
    }
    if (AchievementViewController* page = screen()) page->updateCompletionRatio();
    NotificationCenter::defaultCenter().post(AchievementUtil::kChangedNotification, Value());
}
