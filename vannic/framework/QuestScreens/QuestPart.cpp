#include "vannic/framework/QuestScreens/QuestPart.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/NotificationCenterPal.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Api/HTTP.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/QuestScreens/QuestHelper.h"
#include "vannic/framework/QuestScreens/QuestMenu.h"
#include "vannic/framework/QuestScreens/QuestScreenServices.h"
#include "vannic/framework/QuestScreens/QuestScreenSupport.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/TutorialArrows.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

using namespace quest_screens;

BEGIN_METHODS(QuestPartViewController)
METHOD("willJumpIntoPage", &QuestPartViewController::willJumpIntoPage)
METHOD("didJumpIntoPage", &QuestPartViewController::didJumpIntoPage)
METHOD("didJumpOutOfPage", &QuestPartViewController::didJumpOutOfPage)
METHOD("questManagerNotification:", &QuestPartViewController::questManagerNotification)
METHOD("goBack", &QuestPartViewController::goBack)
METHOD("dismissed", &QuestPartViewController::dismissed)
METHOD("backPressed", &QuestPartViewController::backPressed)
METHOD("playTapSound", &QuestPartViewController::playTapSound)
METHOD("showTutorialArrow", &QuestPartViewController::showTutorialArrow)
END_METHODS

BEGIN_METHODS(QuestPartHeaderView)
METHOD("playQuestDialogPressed:", &QuestPartHeaderView::playQuestDialogPressed)
END_METHODS

BEGIN_METHODS(QuestPartRowView)
METHOD("skipTask:", &QuestPartRowView::skipTask)
METHOD("questAction", &QuestPartRowView::questAction)
END_METHODS

namespace {
QuestManagerBase& manager() { return QuestManagerBase::instance(); }

bool goButtonFrameKnown = false;
Rect goButtonFrame;

// Measured once from a fresh view of the class, as whole points.
template <class View>
double measuredHeight() {
    static const double height = [] {
        Ref<View> view = make<View>();
        view->init();
        return std::floor(view->frame().size.height);
    }();
    return height;
}

void setImageUrlOrHide(Q7ImageView* view, const String& url) {
    if (!view) return;
    view->setHidden(url.isEmpty());
    if (!url.isEmpty()) view->setImageUrl(url);
}

void setTextOrHide(UILabel* label, const String& text) {
    if (!label) return;
    label->setHidden(text.isEmpty());
    label->setText(text);
}

String itemThumbnail(const ItemBase* item) {
    return item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String();
}

String pictureOf(const Dictionary* view) { return view ? view->stringForKey("image") : String(); }
}  // namespace

// ---------------------------------------------------------------- progress and engagement

String questProgressString(int64_t progress, int32_t target) {
    const int64_t whole = target < 2 ? 1 : target;
    const int64_t done = std::min(progress, whole);
    String text = format("%ld / %d", done, static_cast<int32_t>(whole));
    if (text.size() <= 7) return text;
    double percent = std::round(static_cast<double>(done) * 100.0 / static_cast<double>(whole));
    if (percent >= 100) percent = 99;
    return format("%2.0f%%", percent);
}

bool sendEngagementRequest(const String& url, double timeoutSeconds) {
    if (!(url.hasPrefix("http://") || url.hasPrefix("https://"))) {
        LOG_DIAG("QuestPartRowView: engagement address refused (http and https only): %@", url);
        return false;
    }
    // Through the game's transfers, which a quitting process waits for; the answer is not read.
    Ref<HTTPRequest> request = HTTPRequest::requestForGetWithURL(url);
    request->setTimeoutInterval(timeoutSeconds > 0 ? timeoutSeconds : 1.0);
    request->setMaxResponseBytes(64 * 1024);
    HTTPConnection::connectionWithRequest(request.get(), nullptr)->sendAsynchronously();
    return true;
}

// ---------------------------------------------------------------- page

QuestPartViewController::QuestPartViewController() : VannicViewController("QuestPartViewController", nullptr) {}

QuestPartViewController::~QuestPartViewController() {
    reset();
    if (observing_) manager().removeObserver(this);
}

void QuestPartViewController::viewDidLoad() {
    if (questPartTableView_) {
        questPartTableView_->setDataSource(this);
        questPartTableView_->setDelegate(this);
    }
}

void QuestPartViewController::releaseOutlets() {
    questTitleLabel_ = questPartCashLabel_ = questPartGemLabel_ = questPartXPLabel_ = questPartThirdLabel_ = nullptr;
    questRewardLabel_ = timeLabel_ = timeUnitLabel_ = debugIdLabel_ = nullptr;
    hostImage_ = questXPImageView_ = questThirdImageView_ = nullptr;
    questCashImageView_ = questGemImageView_ = tutorialArrowImageView_ = dialogBackgroundImageView_ = tableBackgroundImageView_ = nullptr;
    centerView_ = tableTopView_ = timerView_ = seasonalOverlay_ = nullptr;
    questPartTableView_ = nullptr;
    backButton_ = closeButton_ = nullptr;
}

void QuestPartViewController::reloadTable() {
    if (questPartTableView_) questPartTableView_->reloadData();
}

void QuestPartViewController::refresh() {
    view();
    manager().refreshTasks();
    if (!quest_) return;
    QuestBase& q = *quest_;
    Ref<QuestBase> tutorial = cast<QuestBase>(GameContextBase::instance().tutorialQuest());
    if (q.isNew() && !(tutorial && tutorial->questId() == q.questId())) {
        manager().startQuest(q, true);
        SoundEffect::playForAction("startQuest");
    }
    setText(questTitleLabel_.get(), q.title());
    // Shown again for the next quest: a page reused for every quest must not keep it hidden.
    setVisible(questRewardLabel_.get(), q.rewardUnlockExpansionId() <= 0);
    String host = pictureOf(q.detailsView().get());
    if (host.isEmpty()) host = pictureOf(q.introView().get());
    if (!host.isEmpty() && hostImage_) hostImage_->setImageUrl(ImageUtil::questThumbnailImageUrlWithFileName(host));
    const bool detailsHidden = isDetailsHidden(q);
    setVisible(tableTopView_.get(), detailsHidden);
    rewardSlots();
    if (centerView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*centerView_, 5);
    if (questPartTableView_) questPartTableView_->setContentOffset({0, 0}, false);
    reloadTable();

    if (TutorialHelper::service()->isUserInTutorial()) {
        setVisible(backButton_.get(), false);
        WeakRef<QuestPartViewController> weak(this);
        RunLoop::main().scheduleTimer(2.0, 0, [weak] {
            if (Ref<QuestPartViewController> self = weak.lock()) self->showTutorialArrow();
        });
    } else {
        setVisible(backButton_.get(), true);
        setVisible(tutorialArrowImageView_.get(), false);
    }
    setVisible(backButton_.get(), !(q.isGuided() || q.isExpansionQuest()));
    const size_t tasks = q.taskList().size();
    if (questPartTableView_) questPartTableView_->setScrollEnabled(tasks > (detailsHidden ? 3u : 2u));
    setupTimer();
    if (debugIdLabel_) {
        const bool shown = ConfigManager::instance().C_SHOW_FPS();
        if (shown) debugIdLabel_->setText(format("%d", q.questId()));
        debugIdLabel_->setHidden(!shown);
    }
}

void QuestPartViewController::rewardSlots() {
    const QuestBase& q = *quest_;
    const bool twoCurrencies = ConfigManager::instance().C_SHOW_QUEST_TWO_CURRENCY();
    auto plus = [](int64_t value) { return format("+%@", amount(value)); };
    setVisible(questCashImageView_.get(), true);
    setVisible(questPartCashLabel_.get(), true);
    if (q.rewardFavorPoints() != 0) {
        UIImageView* image = twoCurrencies ? questGemImageView_.get() : questCashImageView_.get();
        UILabel* label = twoCurrencies ? questPartGemLabel_.get() : questPartCashLabel_.get();
        setText(label, plus(q.rewardFavorPoints()));
        if (image) image->setImage(UIImage::imageNamed("gem_small.png"));
        setVisible(image, true);
        setVisible(label, true);
    } else if (twoCurrencies) {
        setVisible(questGemImageView_.get(), false);
        setVisible(questPartGemLabel_.get(), false);
    }
    if (twoCurrencies || q.rewardFavorPoints() == 0) {
        const std::pair<int64_t, const char*> currencies[] = {
            {q.rewardCash(), "coins_small.png"}, {q.rewardSecondary(), "spellstone_small.png"}, {q.rewardFood(), "food_small.png"}};
        bool any = false;
        for (const auto& [value, image] : currencies)
            if (value != 0) {
                if (questCashImageView_) questCashImageView_->setImage(UIImage::imageNamed(image));
                setText(questPartCashLabel_.get(), plus(value));
                any = true;
                break;
            }
        if (!any) {
            setVisible(questCashImageView_.get(), false);
            setVisible(questPartCashLabel_.get(), false);
        }
    }

    thirdItemShown_ = false;
    setVisible(questXPImageView_.get(), true);
    setVisible(questPartXPLabel_.get(), true);
    const bool items = ConfigManager::instance().C_SHOW_QUEST_REWARD_ITEMS();
    if (items && q.rewardItemId() > 0) {
        Ref<ItemBase> item = ItemBase::loadById(q.rewardItemId());
        setImageUrlOrHide(questXPImageView_.get(), itemThumbnail(item.get()));
        setTextOrHide(questPartXPLabel_.get(), item ? format(localized("S_BASE_LABEL_PLUS_INT").c_str(), q.rewardItemQuantity()) : String());
        thirdItemShown_ = true;
    } else if (items && q.rewardUnlockItemId() > 0) {
        Ref<ItemBase> item = ItemBase::loadById(q.rewardUnlockItemId());
        setImageUrlOrHide(questXPImageView_.get(), itemThumbnail(item.get()));
        setTextOrHide(questPartXPLabel_.get(), item ? item->name() : String());
    } else if (items && q.rewardUnlockCraftId() > 0) {
        Ref<CraftBase> craft = CraftBase::loadById(q.rewardUnlockCraftId());
        setImageUrlOrHide(questXPImageView_.get(), craft ? craft->thumbnailUrl() : String());
        setTextOrHide(questPartXPLabel_.get(), craft ? craft->name() : String());
    } else if (q.rewardExperience() != 0) {
        if (questXPImageView_) questXPImageView_->setImage(UIImage::imageNamed("exp_small.png"));
        setText(questPartXPLabel_.get(), format(localized("S_BASE_LABEL_PLUS_INT").c_str(), q.rewardExperience()));
    } else {
        setVisible(questXPImageView_.get(), false);
        setVisible(questPartXPLabel_.get(), false);
    }

    if (!questThirdImageView_ || !questPartThirdLabel_) return;
    if (q.rewardItemId() > 0 && !thirdItemShown_) {
        Ref<ItemBase> item = ItemBase::loadById(q.rewardItemId());
        questThirdImageView_->setHidden(false);
        questPartThirdLabel_->setHidden(false);
        setImageUrlOrHide(questThirdImageView_.get(), itemThumbnail(item.get()));
        questPartThirdLabel_->setText(plus(q.rewardItemQuantity()));
    } else {
        questThirdImageView_->setHidden(true);
        questPartThirdLabel_->setHidden(true);
    }
}

int32_t QuestPartViewController::timeLeft() const { return quest_ ? quest_screens::timeLeft(*quest_) : 0; }

void QuestPartViewController::reset() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

void QuestPartViewController::setupTimer() {
    reset();
    if (!quest_ || quest_->isExpired() || timeLeft() < 1) {
        setVisible(timerView_.get(), false);
        return;
    }
    setVisible(timerView_.get(), true);
    WeakRef<QuestPartViewController> weak(this);
    timer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [weak] {
        if (Ref<QuestPartViewController> self = weak.lock()) self->updateTimer();
    });
    updateTimer();
}

void QuestPartViewController::updateTimer() {
    const int32_t t = timeLeft();
    if (!quest_ || t < 1 || quest_->isExpired()) {
        setVisible(timerView_.get(), false);
        return;
    }
    const CountdownText text = countdownText(t);
    setVisible(timerView_.get(), true);
    setText(timeLabel_.get(), text.number);
    setText(timeUnitLabel_.get(), text.unit);
}

void QuestPartViewController::showTutorialArrow() {
    if (!tutorialArrowImageView_) return;
    tutorialArrowImageView_->setHidden(false);
    TutorialArrows::flashArrow(tutorialArrowImageView_.get(), 10);
}

void QuestPartViewController::viewWillAppear(bool) {
    if (quest_ && quest_->containsQuestTaskType(150)) QuestScreenServices::instance().trackXpromoInstallQuestImpression(quest_);
    if (backButton_) backButton_->setBackgroundImage(UIImage::imageNamed(boardPrefixed("back_button.png")), UIControl::StateNormal);
    if (closeButton_) closeButton_->setBackgroundImage(UIImage::imageNamed(boardPrefixed("close_button.png")), UIControl::StateNormal);
    if (dialogBackgroundImageView_) dialogBackgroundImageView_->setImage(nonCachedPngImageNamed(boardPrefixed("dialog_backgr_large.png")));
    if (tableBackgroundImageView_)
        tableBackgroundImageView_->setImage(nonCachedPngImageNamed(boardPrefixed("chain_quest_list_backgr.png")));
    setVisible(seasonalOverlay_.get(), currentBoardVersion() == 1);
}

void QuestPartViewController::didJumpIntoPage() {
    if (!observing_) manager().addObserver(this);
    observing_ = true;
    if (quest_ && manager().isCompletedQuest(*quest_)) goBack();
    TutorialHelper::service()->questOpened(quest_);
    reloadTable();
}

void QuestPartViewController::didJumpOutOfPage() {
    if (observing_) manager().removeObserver(this);
    observing_ = false;
    TutorialHelper::service()->questViewed(quest_);
}

void QuestPartViewController::questManagerNotification(NotificationObject* note) {
    if (!note || !quest_) return;
    const Notification& notification = note->notification();
    const Array* list = notification.userInfo() ? notification.userInfo()->objectForKey(notification.name()).ptr<Array>() : nullptr;
    if (!list) return;
    if (notification.name() == QuestManagerBase::keyForProgressedQuestTasks()) {
        for (const Value& element : *list)
            if (const QuestTaskBase* task = element.ptr<QuestTaskBase>(); task && quest_->isEqual(task->quest().get())) {
                reloadTable();
                break;
            }
    } else if (notification.name() == QuestManagerBase::keyForCompletedQuests() && list->containsObject(Value(quest_))) {
        Ref<QuestMenuAssistant> assistant = QuestMenuViewController::assistant();
        assistant->updateCurrentlyDisplayedQuests();
        WeakRef<QuestPartViewController> weak(this);
        RunLoop::main().scheduleTimer(1.0, 0, [weak] {
            Ref<QuestPartViewController> self = weak.lock();
            if (!self) return;
            if (QuestMenuViewController::assistant()->currentlyDisplayedQuests()->count() > 0)
                self->goBack();
            else
                self->dismissed();
        });
    }
}

void QuestPartViewController::goBack() {
    if (quest_ && (quest_->isGuided() || quest_->isExpansionQuest())) {
        dismissed();
        return;
    }
    SoundEffect::playForAction("goBackFromQuestPart");
    jumpToPage("QuestMenuViewController", 6);
}

void QuestPartViewController::dismissed() {
    if (quest_ && quest_->isGuided()) manager().setActiveGuidedQuest(quest_);
    SoundEffect::playForAction("closeQuestMenu");
    jumpToPage("GameViewController", 2);
}

void QuestPartViewController::playTapSound() { playRootTapSound(); }

long QuestPartViewController::tableViewNumberOfRowsInSection(UITableView&, long section) {
    if (section == 0) return 1;
    return quest_ ? static_cast<long>(quest_->taskList().size()) : 0;
}

double QuestPartViewController::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    if (indexPath.section == 0) {
        if (quest_ && isDetailsHidden(*quest_)) return tableTopView_ ? tableTopView_->frame().size.height : 0;
        return measuredHeight<QuestPartHeaderView>();
    }
    return measuredHeight<QuestPartRowView>();
}

Ref<UITableViewCell> QuestPartViewController::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    Ref<XibViewTableCell> cell;
    if (indexPath.section == 0 && quest_ && isDetailsHidden(*quest_)) {
        cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier("QuestPartTopView"));
        if (!cell) {
            Ref<UIView> spacer = make<UIView>();
            spacer->setFrame(tableTopView_ ? tableTopView_->frame() : Rect{});
            cell = make<XibViewTableCell>(spacer.get(), "QuestPartTopView");
        }
    } else if (indexPath.section == 0) {
        cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier("QuestPartHeaderView"));
        if (!cell) cell = make<XibViewTableCell>(1, QuestPartHeaderView::staticClassInfo(), "QuestPartHeaderView");
        if (auto* header = dynamic_cast<QuestPartHeaderView*>(cell->xibView())) header->setQuest(quest_);
    } else {
        cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier("QuestPartRowView"));
        if (!cell) cell = make<XibViewTableCell>(1, QuestPartRowView::staticClassInfo(), "QuestPartRowView");
        if (auto* row = dynamic_cast<QuestPartRowView*>(cell->xibView()); row && quest_)
            if (Ref<QuestTaskBase> task = quest_->taskAtIndex(indexPath.row + 1)) row->setupWithQuestTask(task);
    }
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

// ---------------------------------------------------------------- header

void QuestPartHeaderView::init() {
    XibView::init();
    if (chainQuestHeaderListBackgroundImageView_)
        chainQuestHeaderListBackgroundImageView_->setImage(UIImage::imageNamed(boardPrefixed("chain_quest_list_header_backgr.png")));
    if (partQuestHeaderListBackgroundImageView_)
        partQuestHeaderListBackgroundImageView_->setImage(UIImage::imageNamed(boardPrefixed("part_quest_list_header_backgr.png")));
}

void QuestPartHeaderView::setQuest(const Ref<QuestBase>& quest) {
    currentQuest_ = quest;
    if (!quest) return;
    const Dictionary* details = quest->detailsView().get();
    const String text = details ? details->stringForKey("text") : String();
    const String image = pictureOf(details);
    if (!image.isEmpty() && questGuideImageView_) questGuideImageView_->setImageUrl(iconUrl(image));
    if (quest->isChain()) {
        fillContainer(questBackgrContainer_.get(), chainQuestView_.get());
        setText(chainQuestDescriptionLabel_.get(), text);
        const String reward = quest->chainRewardImageName();
        if (!reward.isEmpty() && questRewardImageView_) questRewardImageView_->setImageUrl(rewardImageUrl(reward));
        QuestHelper::setBarProgress(quest->chainLength(), quest->chainPart(), questProgressImageView_.get(), questBubblesView_.get(), true);
    } else {
        fillContainer(questBackgrContainer_.get(), partQuestView_.get());
        setText(questDescriptionLabel_.get(), text);
    }
    const bool play = quest->hasIllustrationView();
    setVisible(chainQuestPlayButton_.get(), play);
    setVisible(partQuestPlayButton_.get(), play);
}

void QuestPartHeaderView::playQuestDialogPressed(Object*) {
    if (!currentQuest_ || !currentQuest_->hasIllustrationView()) return;
    GameScreenServices::instance().tryToShowQuestIllustrationDialogViewWithQuest(currentQuest_);
    jumpToPage("GameViewController", 0);
}

// ---------------------------------------------------------------- task row

void QuestPartRowView::resetRememberedGoButtonFrame() { goButtonFrameKnown = false; }

void QuestPartRowView::setupWithQuestTask(const Ref<QuestTaskBase>& task) {
    const String background = boardPrefixed("chain_quest_row_backgr.png");
    if (chainQuestInProgressRowBackgroundImageView_) chainQuestInProgressRowBackgroundImageView_->setImage(UIImage::imageNamed(background));
    if (chainQuestFinishedRowBackgroundImageView_) chainQuestFinishedRowBackgroundImageView_->setImage(UIImage::imageNamed(background));
    if (!goButtonFrameKnown && inProgressGoButton_) {
        goButtonFrame = inProgressGoButton_->frame();
        goButtonFrameKnown = true;
    }
    questTask_ = task;
    if (!task) return;
    Ref<QuestBase> quest = task->quest();
    if (inProgressGoButton_) {
        const bool hidden = task->action().isEmpty() || (quest && quest->isGuided());
        inProgressGoButton_->setHidden(hidden);
        if (!hidden && !task->actionButtonText().isEmpty()) {
            const bool play = !task->appHandler().isEmpty() && Application::sharedApplication().canOpenURL(task->appHandler());
            inProgressGoButton_->setTitle(play ? localized("S_BASE_PLAY") : task->actionButtonText(), UIControl::StateNormal);
        }
    }
    const String progress = progressString();
    if (task->displayComplete()) {
        fillContainer(partRowViewContainer_.get(), completedRowView_.get());
        setText(completedNameLabel_.get(), task->text());
        setText(completedDescriptionLabel_.get(), task->hint());
        setText(completedStepLabel_.get(), progress);
    } else {
        fillContainer(partRowViewContainer_.get(), inProgressRowView_.get());
        setText(inProgressNameLabel_.get(), task->text());
        setText(inProgressDescriptionLabel_.get(), task->hint());
        setText(inProgressStepLabel_.get(), progress);
        const int32_t cost = QuestManagerBase::instance().skipCostForTask(*task);
        const bool skippable = cost >= 1;
        setVisible(inProgressSkipCostLabel_.get(), skippable);
        setVisible(inProgressSkipButton_.get(), skippable);
        setVisible(inProgressSkipGemImage_.get(), skippable);
        if (skippable) setText(inProgressSkipCostLabel_.get(), format("%d", cost));
        if (inProgressGoButton_) {
            if (!skippable && inProgressSkipButton_) inProgressGoButton_->setFrame(inProgressSkipButton_->frame());
            else if (skippable && goButtonFrameKnown) inProgressGoButton_->setFrame(goButtonFrame);
        }
    }
    const String image = task->image();
    const String url = image.isEmpty() ? String()
                       : image.hasPrefix("thumb") ? ImageUtil::itemThumbnailImageUrlWithFileName(image)
                                                  : ImageUtil::questThumbnailImageUrlWithFileName(image);
    for (Q7ImageView* icon : {inProgressIconImageView_.get(), completedIconImageView_.get()}) {
        if (!icon) continue;
        icon->setHidden(url.isEmpty());
        if (!url.isEmpty()) icon->setImageUrl(url);
    }
}

String QuestPartRowView::progressString() const {
    if (!questTask_) return questProgressString(0, 1);
    return questProgressString(questTask_->displayProgress(), questTask_->displayTarget());
}

void QuestPartRowView::skipTask(Object*) {
    if (!questTask_) return;
    QuestManagerBase& quests = QuestManagerBase::instance();
    const int32_t cost = quests.skipCostForTask(*questTask_);
    Ref<Array> objects = Array::with({Value(questTask_->questId()), Value(questTask_->taskType())});
    if (PurchaseManagerRoot::instance().checkIfUserCanAfford(33, cost, 1, objects, 1)) quests.skipTask(*questTask_);
}

void QuestPartRowView::questAction() {
    if (!questTask_) return;
    Application& application = Application::sharedApplication();
    const String handler = questTask_->appHandler();
    if (!handler.isEmpty() && application.canOpenURL(handler)) {
        if (!questTask_->engagementUrl().isEmpty()) {
            const double timeout = GameContextBase::instance().appConstantForKey("adEngagementCallTimeoutInSeconds").doubleValue();
            sendEngagementRequest(questTask_->engagementUrl(), timeout);
        }
        application.openURL(handler);
        return;
    }
    if (questTask_->action().isEmpty()) return;
    if (!GameContextBase::instance().isCurrentBoardHome()) QuestScreenServices::instance().gotoMyFarm();
    DialogManagerBase::instance().handleAction(questTask_->action());
}
