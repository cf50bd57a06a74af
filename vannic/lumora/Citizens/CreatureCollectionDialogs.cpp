#include "vannic/lumora/Citizens/CreatureCollectionDialogs.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CreatureScreenText.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameController/CreatureGameController.h"

DEFINE_CLASS(CollectionReminderNotice)
DEFINE_CLASS(CollectionTimerView)
DEFINE_CLASS(CollectionInfoDialogView)

BEGIN_METHODS(CreatureCollectionRowView)
METHOD("buyItem", &CreatureCollectionRowView::buyItem)
METHOD("goToItemProducingCell", &CreatureCollectionRowView::goToItemProducingCell)
END_METHODS

DEFINE_CLASS(CreatureCollectionListView)

BEGIN_METHODS(CreatureCollectionDialogView)
CLASS_METHOD("dialogWithQuest1:Quest2:", &CreatureCollectionDialogView::dialogWithQuest1)
METHOD("refresh", &CreatureCollectionDialogView::refresh)
METHOD("showInfo:", &CreatureCollectionDialogView::showInfo)
METHOD("buyAll:", &CreatureCollectionDialogView::buyAll)
END_METHODS

BEGIN_METHODS(CreatureCollectionReminderDialogView)
CLASS_METHOD("dialogWithQuest1:Quest2:", &CreatureCollectionReminderDialogView::dialogWithQuest1)
METHOD("viewProgress", &CreatureCollectionReminderDialogView::viewProgress)
END_METHODS

BEGIN_METHODS(CreatureCollectionSummonDialogView)
CLASS_METHOD("dialogWithQuest:", &CreatureCollectionSummonDialogView::dialogWithQuest)
METHOD("placeAnimal", &CreatureCollectionSummonDialogView::placeAnimal)
METHOD("showStorageView", &CreatureCollectionSummonDialogView::showStorageView)
END_METHODS

namespace collection_ui {
constexpr const char* kCellIdentifier = "collectionItemsTableViewCell";
constexpr int32_t kBuyCollectionPurchase = 71;
constexpr int32_t kEggIntoNest = 1;

void showThumbnail(Q7ImageView* view, const String& fileName) {
    if (view) view->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(fileName));
}

String collectionImage() { return GameContextBase::instance().appConstantForKey("collectionImage").stringValue(); }

// The first and last quests of `collectionQuests`; none when the list is missing or empty.
bool collectionQuests(Ref<QuestBase>& first, Ref<QuestBase>& last) {
    Ref<Array> ids = GameContextBase::instance().appConstantForKey("collectionQuests").as<Array>();
    if (!ids || ids->count() == 0) return false;
    first = QuestBase::loadById(ids->objectAtIndex(0).longLongValue());
    last = QuestBase::loadById(ids->lastObject().longLongValue());
    return true;
}

// The marker keeps its y and size; it is centred at the share along the bar.
void placeMarker(UIView* marker, UIView* bar, double share) {
    if (!marker || !bar) return;
    Rect frame = marker->frame();
    frame.origin.x = collection::markerX(share, bar->frame().origin.x, bar->frame().size.width, frame.size.width);
    marker->setFrame(frame);
}

// The fill keeps the background's x, y and height.
void fillBar(UIView* fill, UIView* background, double share) {
    if (!fill || !background) return;
    Rect frame = background->frame();
    frame.size.width *= share;
    fill->setFrame(frame);
}
}  // namespace collection_ui

// ---------------------------------------------------------------- decisions

namespace collection {

int32_t taskItemId(const QuestTaskBase& task) {
    const std::vector<const Dictionary*> criteria = task.criteriaEntries();
    return criteria.empty() ? 0 : criteria.front()->intForKey("itemId");
}

std::vector<Ref<QuestTaskBase>> tasksOf(const QuestBase* quest) {
    std::vector<Ref<QuestTaskBase>> tasks;
    if (!quest || !quest->tasks()) return tasks;
    for (const Dictionary::Entry& entry : *quest->tasks())
        if (auto task = entry.value.as<QuestTaskBase>()) tasks.push_back(task);
    return tasks;
}

int32_t requiredQuantity(const QuestBase* quest) {
    int64_t sum = 0;
    for (const Ref<QuestTaskBase>& task : tasksOf(quest)) sum += std::max(0, task->value());
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

int64_t collectedQuantity(const std::vector<Ref<QuestTaskBase>>& tasks, const std::function<int64_t(int32_t)>& held) {
    int64_t sum = 0;
    for (const Ref<QuestTaskBase>& task : tasks)
        sum += std::clamp<int64_t>(held(taskItemId(*task)), 0, std::max(0, task->value()));
    return sum;
}

double fraction(int64_t part, int64_t whole) {
    if (whole <= 0) return 0;
    return std::clamp(static_cast<double>(part) / static_cast<double>(whole), 0.0, 1.0);
}

double markerX(double share, double barX, double barWidth, double markerWidth) { return share * barWidth + barX - markerWidth * 0.5; }

int64_t buyAllPrice(const std::vector<Ref<QuestTaskBase>>& tasks, const std::function<int64_t(int32_t)>& held) {
    int64_t total = 0;
    CreatureBoardManager& board = CreatureBoardManager::instance();
    for (const Ref<QuestTaskBase>& task : tasks) {
        const int32_t itemId = taskItemId(*task);
        Ref<ItemBase> item = ItemBase::loadById(itemId);
        if (!item) continue;
        const int64_t missing = std::max<int64_t>(task->value() - held(itemId), 0);
        total += static_cast<int64_t>(board.getDiscountedCollectionPrice(item->favorCost() * missing));
    }
    return total;
}

String rewardLabel(const String& name) { return name.stringByReplacingOccurrencesOfString(" Dragon", ""); }

String progressText(int64_t current, int32_t required) {
    if (current < required) return format("%ld / %d", static_cast<long>(current), required);
    return creature_screens::localized("S_XIB_CONSTRUCTABLE_VIEW_COMPLETED1");
}

String finishedIcon(const String& icon) { return icon.stringByReplacingOccurrencesOfString(".png", "-finished.png"); }

int64_t storedCount(int32_t itemId) { return CreatureBoardManager::instance().numberOfItemsInStorage(itemId); }

}  // namespace collection

void startGlow(UIView* glowView) {
    if (!glowView) return;
    double offset = 0;
    for (const Ref<UIView>& view : std::vector<Ref<UIView>>(glowView->subviews())) {
        view->layer()->removeAnimationForKey("glow");
        Ref<CABasicAnimation> glow = CABasicAnimation::animationWithKeyPath("opacity");
        glow->setFromValue(Value(0.2));
        glow->setToValue(Value(1.0));
        glow->setDuration(1.3);
        glow->setBeginTime(CACurrentMediaTime() + offset);
        glow->setRepeatCount(HUGE_VAL);
        glow->setAutoreverses(true);
        glow->setTimingFunction(CAMediaTimingFunction::functionWithName("easeInEaseOut"));
        view->layer()->addAnimation(glow.get(), "glow");
        offset += 0.3;
    }
}

// ---------------------------------------------------------------- row

void CreatureCollectionRowView::setItem(int32_t itemId) {
    collectionItem_ = ItemBase::loadById(itemId);
    collection_ui::showThumbnail(collectionItemImageView_.get(), collectionItem_ ? collectionItem_->imagePath() : String(""));
}

void CreatureCollectionRowView::setWithQuestTask(const Ref<QuestTaskBase>& task) {
    if (!task) return;
    setItem(collection::taskItemId(*task));
    maxQuantity_ = task->value();
    const long price = collectionItem_ ? static_cast<long>(collectionItem_->favorCost()) : 0;
    creature_screens::setText(buyButtonLabel_.get(), format("%ld", price));
    if (buyItemButton_) ViewArrangement::centerAroundButtonWithView(*buyItemButton_, buyButtonImageView_.get(), nullptr, buyButtonLabel_.get(), 2);
    action_ = task->action();
    if (collectionItemTaskName_) collectionItemTaskName_->setText(task->text());
    refresh();
}

void CreatureCollectionRowView::setWithItemDict(const Dictionary* itemDict) {
    if (!itemDict) return;
    setItem(itemDict->intForKey("itemId"));
    maxQuantity_ = itemDict->intForKey("quantity");
    const long price = collectionItem_ ? static_cast<long>(collectionItem_->favorCost()) : 0;
    if (buyItemButton_) buyItemButton_->setTitle(format("%ld", price), UIControl::StateNormal);
    action_ = String("");
    refresh();
}

void CreatureCollectionRowView::refresh() {
    const int64_t held = collectionItem_ ? collection::storedCount(static_cast<int32_t>(collectionItem_->id())) : 0;
    creature_screens::setText(collectionItemQuantityLabel_.get(),
                           format("%ld/%d", static_cast<long>(std::clamp<int64_t>(held, 0, std::max(0, maxQuantity_))), maxQuantity_));
    updateButtonStates();
}

void CreatureCollectionRowView::updateButtonStates() {
    const int64_t held = collectionItem_ ? collection::storedCount(static_cast<int32_t>(collectionItem_->id())) : 0;
    const bool complete = held >= maxQuantity_;
    for (UIView* view : std::initializer_list<UIView*>{goButton_.get(), buyItemButton_.get(), buyOneLabel_.get(), buyButtonLabel_.get(),
                                                       buyButtonImageView_.get()})
        creature_screens::setHidden(view, complete);
    creature_screens::setHidden(checkImageView_.get(), !complete);
}

void CreatureCollectionRowView::buyItem() {
    if (!collectionItem_ || collection::storedCount(static_cast<int32_t>(collectionItem_->id())) >= maxQuantity_) return;
    if (!CreatureBoardManager::instance().buyCraftPart(collectionItem_.get(), 1, 0)) return;
    refresh();
    if (delegate_) delegate_->didChangeCollectionItemQuantity();
}

void CreatureCollectionRowView::goToItemProducingCell() {
    if (delegate_) delegate_->handleButtonPress(action_);
}

// ---------------------------------------------------------------- list

void CreatureCollectionListView::init() {
    XibView::init();
    initCachedCollectionRowViewFrameSize();
    if (collectionItemsListTable_) {
        collectionItemsListTable_->setDataSource(this);
        collectionItemsListTable_->setDelegate(this);
    }
}

void CreatureCollectionListView::initCachedCollectionRowViewFrameSize() {
    Ref<CreatureCollectionRowView> probe = make<CreatureCollectionRowView>();
    probe->init();
    cachedCollectionRowViewFrameSize_ = probe->frame().size;
}

long CreatureCollectionListView::tableViewNumberOfRowsInSection(UITableView&, long) { return static_cast<long>(collectionItems_.size()); }

double CreatureCollectionListView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return cachedCollectionRowViewFrameSize_.height;
}

Ref<UITableViewCell> CreatureCollectionListView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    Ref<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier(collection_ui::kCellIdentifier);
    if (!cell) cell = make<UITableViewCell>(0, String(collection_ui::kCellIdentifier));
    UIView* content = cell->contentView();
    for (const Ref<UIView>& old : std::vector<Ref<UIView>>(content->subviews())) old->removeFromSuperview();
    Ref<CreatureCollectionRowView> row = make<CreatureCollectionRowView>();
    row->init();
    if (indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < collectionItems_.size()) {
        row->setWithQuestTask(collectionItems_[static_cast<size_t>(indexPath.row)]);
        row->setDelegate(delegate_);
    }
    content->addSubview(row.get());
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

// ---------------------------------------------------------------- progress dialog

Ref<CreatureCollectionDialogView> CreatureCollectionDialogView::dialogWithQuest1(const Ref<QuestBase>& quest1, const Ref<QuestBase>& quest2) {
    Ref<CreatureCollectionDialogView> dialog = make<CreatureCollectionDialogView>();
    dialog->initWithQuest1(quest1, quest2);
    return dialog;
}

void CreatureCollectionDialogView::initWithQuest1(const Ref<QuestBase>& quest1, const Ref<QuestBase>& quest2) {
    init();
    reward1RequiredCollectionQuantity_ = 0;
    reward2RequiredCollectionQuantity_ = 0;
    quest1_ = quest1;
    quest2_ = quest2;
    quest1Complete_ = quest1_ && quest1_->isCompleted();
    quest2Complete_ = quest2_ && quest2_->isCompleted();
    setupServerSideImageViews();
    setupRewardItemsViews();
    setupCollectionItemsListView();
    setupProgressBarReward1ImageView();
    setupTimerView(quest1_ ? quest1_->expirationTime() : 0);
    refresh();
}

void CreatureCollectionDialogView::setupServerSideImageViews() {
    const String image = collection_ui::collectionImage();
    for (Q7ImageView* view : {progressBarCollectionItemsImageView_.get(), reward1CollectionItemsImageView_.get(),
                              reward2CollectionItemsImageView_.get()})
        collection_ui::showThumbnail(view, image);
}

void CreatureCollectionDialogView::setupRewardItemsViews() {
    reward1Icon_ = quest1_ ? quest1_->icon() : String("");
    reward2Icon_ = quest2_ ? quest2_->icon() : String("");
    const QuestBase* quests[] = {quest1_.get(), quest2_.get()};
    Q7ImageView* images[] = {reward1ItemImageView_.get(), reward2ItemImageView_.get()};
    UILabel* names[] = {reward1ItemNameLabel_.get(), reward2ItemNameLabel_.get()};
    for (size_t i = 0; i < 2; ++i) {
        if (!quests[i]) continue;
        collection_ui::showThumbnail(images[i], quests[i]->rewardImageName());
        Ref<ItemBase> reward = ItemBase::loadById(quests[i]->rewardItemId());
        creature_screens::setText(names[i], reward ? collection::rewardLabel(reward->name()) : String(""));
    }
}

void CreatureCollectionDialogView::setupCollectionItemsListView() {
    collectionListView_ = make<CreatureCollectionListView>();
    collectionListView_->init();
    collectionListView_->setDelegate(this);
    collectionListView_->setCollectionItems(collection::tasksOf(quest2_.get()));
    reward1RequiredCollectionQuantity_ = collection::requiredQuantity(quest1_.get());
    reward2RequiredCollectionQuantity_ = collection::requiredQuantity(quest2_.get());
    if (collectionListViewXibContainer_) {
        for (const Ref<UIView>& old : std::vector<Ref<UIView>>(collectionListViewXibContainer_->subviews())) old->removeFromSuperview();
        collectionListView_->setFrame(collectionListViewXibContainer_->bounds());
        collectionListViewXibContainer_->addSubview(collectionListView_.get());
        if (collectionListView_->collectionItemsListTable()) collectionListView_->collectionItemsListTable()->reloadData();
    }
    collectionListView_->refresh();
}

void CreatureCollectionDialogView::setupProgressBarReward1ImageView() {
    collection_ui::placeMarker(progressBarReward1ImageView_.get(), progressBarBackground_.get(),
                               collection::fraction(reward1RequiredCollectionQuantity_, reward2RequiredCollectionQuantity_));
}

void CreatureCollectionDialogView::setupTimerView(int32_t endTime) {
    if (collectionTimerView_) collectionTimerView_->setupWithEndTime(endTime);
}

void CreatureCollectionDialogView::refresh() {
    updateProgressBar();
    updateProgressLabels();
    updateProgressIcons();
    updateBuyAllButton();
    checkIfComplete();
}

void CreatureCollectionDialogView::updateProgressBar() {
    currentCollectionQuantity_ =
        collectionListView_ ? collection::collectedQuantity(collectionListView_->collectionItems(), collection::storedCount) : 0;
    collection_ui::fillBar(progressBarFill_.get(), progressBarBackground_.get(),
                           collection::fraction(currentCollectionQuantity_, reward2RequiredCollectionQuantity_));
}

void CreatureCollectionDialogView::updateProgressLabels() {
    creature_screens::setText(currentCollectionProgressLabel_.get(),
                           format("%ld / %d", static_cast<long>(currentCollectionQuantity_), reward2RequiredCollectionQuantity_));
    creature_screens::setText(reward1CollectionProgressLabel_.get(),
                           collection::progressText(currentCollectionQuantity_, reward1RequiredCollectionQuantity_));
    creature_screens::setText(reward2CollectionProgressLabel_.get(),
                           collection::progressText(currentCollectionQuantity_, reward2RequiredCollectionQuantity_));
}

void CreatureCollectionDialogView::updateProgressIcons() {
    const bool first = currentCollectionQuantity_ >= reward1RequiredCollectionQuantity_;
    const bool second = currentCollectionQuantity_ >= reward2RequiredCollectionQuantity_;
    collection_ui::showThumbnail(progressBarReward1ImageView_.get(), first ? collection::finishedIcon(reward1Icon_) : reward1Icon_);
    collection_ui::showThumbnail(progressBarReward2ImageView_.get(), second ? collection::finishedIcon(reward2Icon_) : reward2Icon_);
}

void CreatureCollectionDialogView::updateBuyAllButton() {
    const std::vector<Ref<QuestTaskBase>> none;
    const std::vector<Ref<QuestTaskBase>>& items = collectionListView_ ? collectionListView_->collectionItems() : none;
    if (items.empty()) {
        creature_screens::setHidden(buyAllButton_.get(), true);
        return;
    }
    const int64_t total = collection::buyAllPrice(items, collection::storedCount);
    creature_screens::setText(rightBuyAllButtonLabel_.get(), format("%d", static_cast<int>(std::min<int64_t>(total, INT32_MAX))));
    if (buyAllButton_)
        ViewArrangement::centerAroundButtonWithView(*buyAllButton_, buyAllButtonImageView_.get(), leftBuyAllButtonLabel_.get(), rightBuyAllButtonLabel_.get(), 3);
    if (total == 0) {
        for (UIView* view : std::initializer_list<UIView*>{leftBuyAllButtonLabel_.get(), rightBuyAllButtonLabel_.get(), buyAllButtonImageView_.get()})
            creature_screens::setHidden(view, true);
        if (buyAllButton_) {
            buyAllButton_->setEnabled(false);
            buyAllButton_->setImage(nullptr, UIControl::StateNormal);
            buyAllButton_->setTitle(creature_screens::localized("S_XIB_CONSTRUCTABLE_VIEW_COMPLETED1"), UIControl::StateNormal);
        }
    }
}

void CreatureCollectionDialogView::checkIfComplete() {
    if (!quest1Complete_ && currentCollectionQuantity_ >= reward1RequiredCollectionQuantity_) dismissed(nullptr);
    else if (!quest2Complete_ && currentCollectionQuantity_ >= reward2RequiredCollectionQuantity_) dismissed(nullptr);
}

void CreatureCollectionDialogView::displayWithUnderView(UIView* underView) {
    if (alreadyDismissed()) {
        tellDelegate("dialogDidClose:", Value(this));
        return;
    }
    XibDialogView::displayWithUnderView(underView);
}

void CreatureCollectionDialogView::displayNoFade() {
    if (alreadyDismissed()) {
        tellDelegate("dialogDidClose:", Value(this));
        return;
    }
    XibDialogView::displayNoFade();
}

void CreatureCollectionDialogView::handleButtonPress(const String& action) {
    dismissed(nullptr);
    DialogManagerBase::instance().handleAction(action);
}

void CreatureCollectionDialogView::showInfo(Object* sender) {
    auto* button = dynamic_cast<UIButton*>(sender);
    if (!button) return;
    Ref<ItemBase> item;
    if (button == info1Button_.get() && quest1_) item = ItemBase::loadById(quest1_->rewardItemId());
    else if (button == info2Button_.get() && quest2_) item = ItemBase::loadById(quest2_->rewardItemId());
    Ref<CollectionInfoDialogView> info = make<CollectionInfoDialogView>();
    info->initWithItem(item);
    info->showNoFade();
}

void CreatureCollectionDialogView::buyAll(Object*) {
    if (!collectionListView_ || collectionListView_->collectionItems().empty()) return;
    Ref<Array> parts = Array::mutableArray();
    for (const Ref<QuestTaskBase>& task : collectionListView_->collectionItems()) {
        Ref<Dictionary> part = Dictionary::mutableDictionary();
        part->setObject(Value(collection::taskItemId(*task)), Value("itemId"));
        part->setObject(Value(task->value()), Value("quantity"));
        parts->addObject(Value(part));
    }
    CreatureBoardManager::instance().buyAllParts(parts, nullptr, collection_ui::kBuyCollectionPurchase);
    refresh();
    dismissed(nullptr);
}

// ---------------------------------------------------------------- reminder

Ref<CreatureCollectionReminderDialogView> CreatureCollectionReminderDialogView::dialogWithQuest1(const Ref<QuestBase>& quest1,
                                                                                                 const Ref<QuestBase>& quest2) {
    Ref<CreatureCollectionReminderDialogView> dialog = make<CreatureCollectionReminderDialogView>();
    dialog->initWithQuest1(quest1, quest2);
    return dialog;
}

void CreatureCollectionReminderDialogView::initWithQuest1(const Ref<QuestBase>& quest1, const Ref<QuestBase>& quest2) {
    CreatureCollectionDialogView::initWithQuest1(quest1, quest2);
    if (AppDelegateBase::isHighEndDevice()) showGlowEffects();
    if (reward1Completed()) creature_screens::setText(reminderMessageLabel_.get(), creature_screens::localized("S_XIB_SUMMON_TIME_IS_RUNNING_OUT_SINGULAR"));
}

void CreatureCollectionReminderDialogView::showGlowEffects() { startGlow(glowView_.get()); }

void CreatureCollectionReminderDialogView::viewProgress() {
    dismissed(nullptr);
    Ref<Object> screen = CallCenter::getInstanceOfViewController("GameViewController");
    if (screen) performSelector(screen.get(), "goToCollectionDialogView");
}

// ---------------------------------------------------------------- summon

Ref<CreatureCollectionSummonDialogView> CreatureCollectionSummonDialogView::dialogWithQuest(const Ref<QuestBase>& quest) {
    Ref<CreatureCollectionSummonDialogView> dialog = make<CreatureCollectionSummonDialogView>();
    dialog->init();
    dialog->setupWithQuest(quest);
    return dialog;
}

void CreatureCollectionSummonDialogView::setupWithQuest(const Ref<QuestBase>& quest) {
    if (!quest) return;
    item_ = ItemBase::loadById(quest->rewardItemId());
    collection_ui::showThumbnail(itemImageView_.get(), quest->rewardImageName());
    const String name = item_ ? item_->name() : String("");
    creature_screens::setText(nameLabel_.get(), name);
    creature_screens::setText(textLabel_.get(), format(creature_screens::localized("S_YOU_HAVE_SUMMONED_THE").c_str(), name));
    if (AppDelegateBase::isHighEndDevice()) {
        if (runeImageView_) runeImageView_->layer()->removeAnimationForKey("spin");
        spin(runeImageView_.get());
        showGlowEffects();
    }
    getCollectionQuests();
    setupHeaderProgressBar();
}

void CreatureCollectionSummonDialogView::getCollectionQuests() { collection_ui::collectionQuests(quest1_, quest2_); }

void CreatureCollectionSummonDialogView::setupHeaderProgressBar() {
    collection_ui::placeMarker(progressBarReward1ImageView_.get(), progressBarBackground_.get(), getReward1ImageViewOffsetPercent());
    collection_ui::showThumbnail(progressBarCollectionItemsImageView_.get(), collection_ui::collectionImage());
    collection_ui::showThumbnail(progressBarReward1ImageView_.get(), collection::finishedIcon(quest1_ ? quest1_->icon() : String("")));
    const String icon2 = quest2_ ? quest2_->icon() : String("");
    collection_ui::showThumbnail(progressBarReward2ImageView_.get(), quest2_ && quest2_->isCompleted() ? collection::finishedIcon(icon2) : icon2);
    collection_ui::fillBar(progressBarFill_.get(), progressBarBackground_.get(),
                           collection::fraction(getCurrentCollectionQuantity(), collection::requiredQuantity(quest2_.get())));
}

int64_t CreatureCollectionSummonDialogView::getCurrentCollectionQuantity() const {
    return collection::collectedQuantity(collection::tasksOf(quest2_.get()), collection::storedCount);
}

double CreatureCollectionSummonDialogView::getReward1ImageViewOffsetPercent() const {
    return collection::fraction(collection::requiredQuantity(quest1_.get()), collection::requiredQuantity(quest2_.get()));
}

void CreatureCollectionSummonDialogView::spin(UIView* view) {
    if (!view || !AppDelegateBase::isHighEndDevice()) return;
    Ref<CABasicAnimation> rotation = CABasicAnimation::animationWithKeyPath("transform.rotation");
    rotation->setFromValue(Value(0.0));
    rotation->setToValue(Value(6.2831855));
    rotation->setDuration(10);
    rotation->setRepeatCount(HUGE_VAL);
    view->layer()->addAnimation(rotation.get(), "spin");
}

void CreatureCollectionSummonDialogView::showGlowEffects() { startGlow(glowView_.get()); }

void CreatureCollectionSummonDialogView::showStorageView() {
    ViewUtilOverlays::dismissAllDialogs();
    PageSupport::switchTo("StashViewController", 5);
    dismissed(nullptr);
}

void CreatureCollectionSummonDialogView::placeAnimal() {
    GameControllerBase::instance().setSelectedCell(nullptr);
    dismissed(nullptr);
    CreatureBoardManager& board = CreatureBoardManager::instance();
    Ref<CreatureCell> roost = board.firstUnfullRoostCell();
    if (!roost) {
        GameScreenServices::instance().showNoRoostDialog();
    } else if (item_) {
        if (board.numberofUnfullRoostCell() == 1 && roost->canAddEgg()) {
            board.unstoreEgg(item_->id(), roost.get());
            if (auto* game = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) game->setSelectedCellWithCameraFocus(roost);
        } else {
            GameScreenServices::instance().setPlacingItemFromStorage(true);
            GameScreenServices::instance().enterPlaceCitizenMode(collection_ui::kEggIntoNest, 0, static_cast<int32_t>(item_->id()), Ref<Object>(),
                                                                  Ref<Object>(roost));
        }
        PageSupport::switchTo("GameViewController", 10);
    }
    if (auto* game = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) game->refreshContextualMenu();
}
