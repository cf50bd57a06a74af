#pragma once
// Mastery sets: quests of custom type 1, each a named set of item tasks with a reward for
// the whole set. The screen lists every set with three filters and a progress bar of
// completed sets; a row shows one set (name, description, reward, completion mark and its
// first three tasks), a cell one task; the completion and progress dialogs and a
// stand-alone list show sets too. The screen is reached through CallCenter as
// "MasterySetViewController". Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class QuestBase;
class QuestTaskBase;

#define MASTERY_SET_ITEM_VIEW_FIELDS(F)                             \
    F(Ref<Q7Button>, itemButton, setItemButton)                     \
    F(Ref<UIView>, itemInventoryView, setItemInventoryView)         \
    F(Ref<UILabel>, itemInventoryLabel, setItemInventoryLabel)      \
    F(Ref<Q7ImageView>, itemImage, setItemImage)                    \
    F(Ref<UIImageView>, itemCheckmarkImageView, setItemCheckmarkImageView)

// One task of a set: the item's picture with the progress, or a check mark once done.
class MasterySetItemView : public XibView {
    DECLARE_MODEL(MasterySetItemView, XibView, MASTERY_SET_ITEM_VIEW_FIELDS)
public:
    MasterySetItemView() = default;
    // A task without a criterion naming an item leaves the cell as it is.
    void setupWithObject(const Ref<QuestTaskBase>& task);
};

#define MASTERY_SET_ROW_VIEW_FIELDS(F)                                          \
    F(Ref<MasterySetItemView>, item1View, setItem1View)                         \
    F(Ref<MasterySetItemView>, item2View, setItem2View)                         \
    F(Ref<MasterySetItemView>, item3View, setItem3View)                         \
    F(Ref<UILabel>, masterySetNameLabel, setMasterySetNameLabel)                \
    F(Ref<UILabel>, masterySetDescriptionLabel, setMasterySetDescriptionLabel)  \
    F(Ref<UILabel>, currencyLabel, setCurrencyLabel)                            \
    F(Ref<UIImageView>, currencyImageView, setCurrencyImageView)                \
    F(Ref<UILabel>, experienceLabel, setExperienceLabel)                        \
    F(Ref<UIImageView>, experienceImageView, setExperienceImageView)            \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)                        \
    F(Ref<UIView>, rewardView, setRewardView)                                   \
    F(Ref<UIView>, completeImageView, setCompleteImageView)

class MasterySetRowView : public XibView {
    DECLARE_MODEL(MasterySetRowView, XibView, MASTERY_SET_ROW_VIEW_FIELDS)
public:
    MasterySetRowView() = default;
    static String identifier() { return "MasterySetRowView"; }
    const Ref<QuestBase>& quest() const { return quest_; }
    void setQuest(const Ref<QuestBase>& quest);
    // Rewrites the whole row, the reward item's picture included.
    void refresh();

private:
    Ref<QuestBase> quest_;
};

#define MASTERY_SET_VIEW_CONTROLLER_FIELDS(F)                                \
    F(Ref<UITableView>, masterySetTable, setMasterySetTable)                 \
    F(Ref<UIButton>, allButton, setAllButton)                                \
    F(Ref<UIButton>, inProgressButton, setInProgressButton)                  \
    F(Ref<UIButton>, completeButton, setCompleteButton)                      \
    F(Ref<UIImageView>, progressBarForeground, setProgressBarForeground)     \
    F(Ref<UIImageView>, progressSizeBar, setProgressSizeBar)                 \
    F(Ref<UILabel>, progressLabel, setProgressLabel)

class MasterySetViewController : public VannicViewController, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(MasterySetViewController, VannicViewController, MASTERY_SET_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr int32_t kMasterySetType = 1;

    MasterySetViewController();
    void viewDidLoad() override;
    void didJumpIntoPage() override;
    void showAll(Object* sender = nullptr);
    void showInProgress(Object* sender = nullptr);
    void showCompleted(Object* sender = nullptr);
    void resetInitalPosition();
    void backPressed() override { goBack(); }
    void goBack();
    void dismissed();
    void playTapSound();

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

    const Ref<Array>& masterySets() const { return masterySets_; }
    const Ref<Array>& inProgressSets() const { return inProgressSets_; }
    const Ref<Array>& completeSets() const { return completeSets_; }
    const Ref<Array>& allSets() const { return allSets_; }
    double cellHeight() const { return cellHeight_; }

private:
    void show(const Ref<Array>& sets, UIButton* button);

    Ref<Array> masterySets_ = Array::mutableArray();
    Ref<Array> inProgressSets_ = Array::mutableArray();
    Ref<Array> completeSets_ = Array::mutableArray();
    Ref<Array> allSets_ = Array::mutableArray();
    double cellHeight_ = 0;
};

#define MASTERY_SET_COMPLETE_DIALOG_VIEW_FIELDS(F)      \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)        \
    F(Ref<UILabel>, dialogLabel, setDialogLabel)        \
    F(Ref<UILabel>, coinsLabel, setCoinsLabel)          \
    F(Ref<UILabel>, experienceLabel, setExperienceLabel) \
    F(Ref<UILabel>, foodLabel, setFoodLabel)            \
    F(Ref<UILabel>, itemLabel, setItemLabel)            \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)

class MasterySetCompleteDialogView : public XibDialogView {
    DECLARE_MODEL(MasterySetCompleteDialogView, XibDialogView, MASTERY_SET_COMPLETE_DIALOG_VIEW_FIELDS)
public:
    MasterySetCompleteDialogView() = default;
    static Ref<MasterySetCompleteDialogView> viewWithQuest(const Ref<QuestBase>& quest);
    void initWithQuest(const Ref<QuestBase>& quest);
    void claimRewardButtonClicked(Object* sender) { dismissed(sender); }
};

#define MASTERY_SET_PARTIAL_DIALOG_VIEW_FIELDS(F)                     \
    F(Ref<UILabel>, completionPercentLabel, setCompletionPercentLabel) \
    F(Ref<UILabel>, detailsLabel, setDetailsLabel)

class MasterySetPartialDialogView : public XibDialogView {
    DECLARE_MODEL(MasterySetPartialDialogView, XibDialogView, MASTERY_SET_PARTIAL_DIALOG_VIEW_FIELDS)
public:
    MasterySetPartialDialogView() = default;
    // nil when every task of the set is complete.
    static Ref<MasterySetPartialDialogView> viewWithQuest(const Ref<QuestBase>& quest);
    void initWithQuest(const Ref<QuestBase>& quest);
    void showCollectionButtonClicked(Object* sender);
};

#define MASTERY_SET_LIST_VIEW_FIELDS(F) F(Ref<UITableView>, masterySetListTable, setMasterySetListTable)

// The rows of a given array of sets; a missing array reads as still loading, an empty one
// as a list that does not exist.
class MasterySetListView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(MasterySetListView, XibView, MASTERY_SET_LIST_VIEW_FIELDS)
public:
    MasterySetListView() = default;
    void init() override;
    void refreshWithSet(const Ref<Array>& sets);
    void refresh();

    long numberOfSectionsInTableView(UITableView&) override { return 1; }
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

    Size emptyCellSize() const { return emptyCellSize_; }
    Size normalCellSize() const { return normalCellSize_; }
    Size separatorCellSize() const { return separatorCellSize_; }

private:
    Ref<Array> masterySets_;
    Size emptyCellSize_{};
    Size normalCellSize_{};
    Size separatorCellSize_{};
};
