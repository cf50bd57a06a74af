#include "vannic/framework/Achievements/MasterySets.h"

#include <algorithm>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Achievements/AchievementText.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/Cells.h"

BEGIN_METHODS(MasterySetItemView)
    METHOD("setupWithObject:", &MasterySetItemView::setupWithObject)
END_METHODS
BEGIN_METHODS(MasterySetRowView)
    METHOD("setQuest:", &MasterySetRowView::setQuest)
    METHOD("refresh", &MasterySetRowView::refresh)
END_METHODS
BEGIN_METHODS(MasterySetViewController)
    METHOD("didJumpIntoPage", &MasterySetViewController::didJumpIntoPage)
    METHOD("showAll:", &MasterySetViewController::showAll)
    METHOD("showInProgress:", &MasterySetViewController::showInProgress)
    METHOD("showCompleted:", &MasterySetViewController::showCompleted)
    METHOD("backPressed", &MasterySetViewController::backPressed)
    METHOD("goBack", &MasterySetViewController::goBack)
    METHOD("dismissed", &MasterySetViewController::dismissed)
    METHOD("playTapSound", &MasterySetViewController::playTapSound)
END_METHODS
BEGIN_METHODS(MasterySetCompleteDialogView)
    METHOD("claimRewardButtonClicked:", &MasterySetCompleteDialogView::claimRewardButtonClicked)
END_METHODS
BEGIN_METHODS(MasterySetPartialDialogView)
    METHOD("showCollectionButtonClicked:", &MasterySetPartialDialogView::showCollectionButtonClicked)
END_METHODS
BEGIN_METHODS(MasterySetListView)
    METHOD("refresh", &MasterySetListView::refresh)
END_METHODS

using achievement_text::formatWithObjects;
using achievement_text::amount;
using achievement_text::localized;

namespace {
QuestManagerBase& quests() { return QuestManagerBase::instance(); }


Ref<Array> sortedSets(const Set* sets) {
    Ref<Array> list = Array::mutableArray();
    if (sets)
        for (const Set::Entry& member : *sets)
            if (member.key.as<QuestBase>()) list->addObject(member.key);
    // Quest id order first, so the display order's ties come out the same every time.
    list->sortUsingComparator([](const Value& a, const Value& b) {
        const int32_t left = a.as<QuestBase>()->questId(), right = b.as<QuestBase>()->questId();
        return left < right ? -1 : left > right ? 1 : 0;
    });
    list->sortUsingComparator([](const Value& a, const Value& b) { return a.as<QuestBase>()->compareByDisplayPriority(*b.as<QuestBase>()); });
    return list;
}

int64_t completeTasks(const QuestBase& quest) {
    int64_t done = 0;
    quest.forEachTask([&](const QuestTaskBase& task) { done += quests().isCompleteTask(task); });
    return done;
}

// The cell holding a set's row, reused by the row's identifier.
Ref<UITableViewCell> masterySetCell(UITableView& tableView, const Ref<QuestBase>& quest) {
    Ref<UITableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(MasterySetRowView::identifier());
    if (!cell) cell = make<XibViewTableCell>(1, MasterySetRowView::staticClassInfo(), MasterySetRowView::identifier());
    auto* holder = dynamic_cast<XibViewTableCell*>(cell.get());
    if (auto* row = holder ? dynamic_cast<MasterySetRowView*>(holder->xibView()) : nullptr) row->setQuest(quest);
    return cell;
}

Size measured(XibView& view) {
    view.init();
    return view.frame().size;
}
}  // namespace

// ---------------------------------------------------------------- task cell

void MasterySetItemView::setupWithObject(const Ref<QuestTaskBase>& task) {
    if (!task) return;
    Ref<ItemBase> item;
    for (const Dictionary* criterion : task->criteriaEntries())
        if ((item = ItemBase::loadById(criterion->intForKey("itemId")))) break;
    if (!item) return;
    if (itemImage_) itemImage_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    Ref<QuestBase> quest = task->quest();
    const bool done = quests().isCompleteTask(*task) || (quest && quests().completedQuests() && quests().completedQuests()->containsObject(Value(quest)));
    if (itemCheckmarkImageView_) itemCheckmarkImageView_->setHidden(!done);
    if (itemInventoryView_) itemInventoryView_->setHidden(done);
    if (!done && itemInventoryLabel_) itemInventoryLabel_->setText(format("%ld/%d", static_cast<long>(quests().progressForTask(*task)), task->value()));
}

// ---------------------------------------------------------------- row

void MasterySetRowView::setQuest(const Ref<QuestBase>& quest) {
    quest_ = quest;
    refresh();
}

void MasterySetRowView::refresh() {
    if (!quest_) return;
    const QuestBase& set = *quest_;
    if (masterySetNameLabel_) masterySetNameLabel_->setText(set.title());
    if (masterySetDescriptionLabel_) {
        const Value text = set.detailsView() ? set.detailsView()->objectForKey("text") : Value();
        masterySetDescriptionLabel_->setText(text.isString() ? text.string() : String(""));
    }
    const bool complete = quests().isCompletedQuest(set);
    if (completeImageView_) completeImageView_->setHidden(!complete);
    if (rewardView_) rewardView_->setHidden(complete);

    // A row reused from a set with a reward item must not keep showing that item.
    if (itemImageView_) {
        itemImageView_->setHidden(set.rewardItemId() <= 0);
        if (set.rewardItemId() > 0) {
            if (set.rewardHidden()) {
                itemImageView_->setImage(UIImage::imageNamed("mastery_set_mystery_reward.png"));
            } else if (Ref<ItemBase> item = ItemBase::loadById(set.rewardItemId())) {
                itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
            }
        }
    }

    struct Currency {
        int32_t amount;
        const char* picture;
    };
    const Currency currencies[] = {{set.rewardFavorPoints(), "gem_small.png"}, {set.rewardCash(), "coins_small.png"}, {set.rewardFood(), "food_small.png"}};
    const Currency* shown = nullptr;
    for (const Currency& currency : currencies)
        if (currency.amount >= 1) {
            shown = &currency;
            break;
        }
    if (currencyLabel_) {
        currencyLabel_->setHidden(!shown);
        if (shown)
            currencyLabel_->setText(set.rewardHidden() ? String("???") : formatWithObjects(localized("S_BASE_LABEL_PLUS_OBJ"), {amount(shown->amount)}));
    }
    if (currencyImageView_) {
        currencyImageView_->setHidden(!shown);
        if (shown) currencyImageView_->setImage(UIImage::nonCachedImageNamed(shown->picture));
    }

    const bool experience = set.rewardExperience() >= 1;
    if (experienceLabel_) {
        experienceLabel_->setHidden(!experience);
        if (experience)
            experienceLabel_->setText(formatWithObjects(localized("S_BASE_LABEL_XP_OBJ"), {set.rewardHidden() ? String("???") : amount(set.rewardExperience())}));
    }
    if (experienceImageView_) {
        experienceImageView_->setHidden(!experience);
        if (experience) experienceImageView_->setImage(UIImage::imageNamed("exp_small.png"));
    }

    std::vector<QuestTaskBase*> tasks = set.taskList();
    MasterySetItemView* cells[] = {item1View_.get(), item2View_.get(), item3View_.get()};
    for (size_t index = 0; index < 3; ++index) {
        if (!cells[index]) continue;
        cells[index]->setHidden(index >= tasks.size());
        if (index < tasks.size()) cells[index]->setupWithObject(Ref<QuestTaskBase>(tasks[index]));
    }
}

// ---------------------------------------------------------------- screen

MasterySetViewController::MasterySetViewController() : VannicViewController(String("MasterySetViewController"), nullptr) {
    Ref<MasterySetRowView> row = make<MasterySetRowView>();
    cellHeight_ = measured(*row).height;
}

void MasterySetViewController::viewDidLoad() {
    if (masterySetTable_) {
        masterySetTable_->setDataSource(this);
        masterySetTable_->setDelegate(this);
    }
}

void MasterySetViewController::didJumpIntoPage() {
    view();
    if (GameContextBase::instance().isCurrentBoardHome())
        if (auto* manager = dynamic_cast<VannicQuestManager*>(&quests())) manager->updateHaveItem();
    inProgressSets_ = sortedSets(quests().currentQuestsWithCustomType(kMasterySetType).get());
    completeSets_ = sortedSets(quests().completedQuestsWithCustomType(kMasterySetType).get());
    allSets_ = Array::mutableArray();
    for (const Value& set : *inProgressSets_) allSets_->addObject(set);
    for (const Value& set : *completeSets_) allSets_->addObject(set);
    allSets_->sortUsingComparator([](const Value& a, const Value& b) { return a.as<QuestBase>()->compareByDisplayPriority(*b.as<QuestBase>()); });
    const size_t all = allSets_->count(), complete = completeSets_->count();
    if (progressLabel_) progressLabel_->setText(format("%lu / %lu", static_cast<unsigned long>(all ? complete : 0), static_cast<unsigned long>(all)));
    if (progressBarForeground_ && progressSizeBar_) {
        Rect bar = progressBarForeground_->frame();
        bar.size.width = all ? progressSizeBar_->frame().size.width * static_cast<double>(complete) / static_cast<double>(all) : 0;
        progressBarForeground_->setFrame(bar);
    }
    showAll();
}

void MasterySetViewController::show(const Ref<Array>& sets, UIButton* button) {
    masterySets_ = sets;
    resetInitalPosition();
    if (button) button->setSelected(true);
}

void MasterySetViewController::showAll(Object*) { show(allSets_, allButton_.get()); }
void MasterySetViewController::showInProgress(Object*) { show(inProgressSets_, inProgressButton_.get()); }
void MasterySetViewController::showCompleted(Object*) { show(completeSets_, completeButton_.get()); }

void MasterySetViewController::resetInitalPosition() {
    if (masterySetTable_) masterySetTable_->reloadData();
    for (UIButton* button : {allButton_.get(), inProgressButton_.get(), completeButton_.get()})
        if (button) button->setSelected(false);
    if (masterySetTable_) masterySetTable_->setContentOffset({0, 0}, true);
}

void MasterySetViewController::goBack() { PageSupport::switchTo("MainMenuController", 6); }
void MasterySetViewController::dismissed() { PageSupport::switchTo("GameViewController", 2); }

void MasterySetViewController::playTapSound() {
    if (Ref<Object> root = CallCenter::getInstanceOfViewController("MasterViewController"); root && respondsToSelector(root.get(), "playTapSound"))
        performSelector(root.get(), "playTapSound");
}

long MasterySetViewController::tableViewNumberOfRowsInSection(UITableView&, long) { return masterySets_ ? static_cast<long>(masterySets_->count()) : 0; }
double MasterySetViewController::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) { return cellHeight_; }

Ref<UITableViewCell> MasterySetViewController::tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    const bool inside = masterySets_ && indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < masterySets_->count();
    return masterySetCell(tableView, inside ? masterySets_->objectAtIndex(static_cast<size_t>(indexPath.row)).as<QuestBase>() : nullptr);
}

// ---------------------------------------------------------------- dialogs

Ref<MasterySetCompleteDialogView> MasterySetCompleteDialogView::viewWithQuest(const Ref<QuestBase>& quest) {
    Ref<MasterySetCompleteDialogView> dialog = make<MasterySetCompleteDialogView>();
    dialog->initWithQuest(quest);
    return dialog;
}

void MasterySetCompleteDialogView::initWithQuest(const Ref<QuestBase>& quest) {
    init();
    if (!quest) return;
    if (headerLabel_) headerLabel_->setText(localized("S_MASTERY_SET_COMPLETED_HEADER"));
    if (dialogLabel_) dialogLabel_->setText(formatWithObjects(localized("S_MASTERY_SET_COMPLETED"), {quest->title()}));
    if (Ref<ItemBase> item = quest->rewardItemId() > 0 ? ItemBase::loadById(quest->rewardItemId()) : nullptr) {
        if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
        if (itemLabel_) itemLabel_->setText(item->name());
    }
    if (coinsLabel_) coinsLabel_->setText(formatWithObjects(localized("S_BASE_LABEL_PLUS_OBJ"), {amount(quest->rewardCash())}));
    if (experienceLabel_) experienceLabel_->setText(board_detail::formatWithOneInteger(localized("S_BASE_LABEL_PLUS_INT").view(), quest->rewardExperience()));
    if (foodLabel_) foodLabel_->setText(board_detail::formatWithOneInteger(localized("S_BASE_LABEL_PLUS_INT").view(), quest->rewardFood()));
    SoundEffect::playForAction("masterySetComplete");
}

Ref<MasterySetPartialDialogView> MasterySetPartialDialogView::viewWithQuest(const Ref<QuestBase>& quest) {
    if (!quest || completeTasks(*quest) >= static_cast<int64_t>(quest->taskList().size())) return nullptr;
    Ref<MasterySetPartialDialogView> dialog = make<MasterySetPartialDialogView>();
    dialog->initWithQuest(quest);
    return dialog;
}

void MasterySetPartialDialogView::initWithQuest(const Ref<QuestBase>& quest) {
    init();
    if (!quest) return;
    const int64_t done = completeTasks(*quest);
    if (detailsLabel_) detailsLabel_->setText(localized(done == 1 ? "S_MASTERY_SET_FIRST_PARTIAL" : "S_MASTERY_SET_SECOND_PARTIAL"));
    if (completionPercentLabel_)
        completionPercentLabel_->setText(format("%d / %lu", static_cast<int>(done), static_cast<unsigned long>(quest->taskList().size())));
}

void MasterySetPartialDialogView::showCollectionButtonClicked(Object* sender) {
    PageSupport::switchTo("MasterySetViewController", 1);
    dismissed(sender);
}

// ---------------------------------------------------------------- stand-alone list

void MasterySetListView::init() {
    XibView::init();
    Ref<EmptyRowView> empty = make<EmptyRowView>();
    emptyCellSize_ = measured(*empty);
    Ref<MasterySetRowView> row = make<MasterySetRowView>();
    normalCellSize_ = measured(*row);
    if (Ref<UIImage> separator = UIImage::imageNamed("dialog_list_separator.png")) separatorCellSize_ = separator->size();
    if (masterySetListTable_) {
        masterySetListTable_->setDataSource(this);
        masterySetListTable_->setDelegate(this);
    }
}

void MasterySetListView::refreshWithSet(const Ref<Array>& sets) {
    masterySets_ = sets;
    refresh();
}

void MasterySetListView::refresh() {
    if (masterySetListTable_) masterySetListTable_->reloadData();
}

long MasterySetListView::tableViewNumberOfRowsInSection(UITableView&, long) {
    return masterySets_ && masterySets_->count() ? static_cast<long>(masterySets_->count()) : 1;
}

double MasterySetListView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    const long sets = masterySets_ ? static_cast<long>(masterySets_->count()) : 0;
    if (indexPath.row != sets) return normalCellSize_.height;
    // The message row of an empty list; a separator taller than a row leaves it empty.
    return std::max(0.0, normalCellSize_.height - separatorCellSize_.height - 5);
}

Ref<UITableViewCell> MasterySetListView::tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    if (masterySets_ && masterySets_->count()) {
        const bool inside = indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < masterySets_->count();
        return masterySetCell(tableView, inside ? masterySets_->objectAtIndex(static_cast<size_t>(indexPath.row)).as<QuestBase>() : nullptr);
    }
    Ref<EmptyRowView> empty = make<EmptyRowView>();
    empty->init();
    empty->setMessage(localized(masterySets_ ? "S_BASE_ERROR_LIST_DOES_NOT_EXIST" : "S_BASE_LOADING"));
    return make<XibViewTableCell>(empty.get(), String("EmptyRowView"));
}
