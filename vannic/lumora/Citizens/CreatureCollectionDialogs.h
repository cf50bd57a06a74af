#pragma once
// Creature collections: a limited-time set of collection items whose first part earns a
// reward and whose whole earns a creature. The game data lists the two quests under the
// app constant `collectionQuests` (the first id the first reward's, the last id the whole
// collection's); each task asks for one item (its criteria's "itemId") in its `value`.
// The progress dialog lists the items with their buy and go-to buttons, a bar with both
// reward marks, the time left and a buy-all button; the reminder is the same dialog with
// glowing decorations; the summon dialog presents the creature the collection earned and
// places it in a nest. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/TimerView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/lumora/Store/ShopCards.h"

// What the dialogs compute from the quests and the player's stored items.
namespace collection {

// The item the task asks for: "itemId" of its first criteria dictionary; 0 without one.
int32_t taskItemId(const QuestTaskBase& task);
// The quest's tasks in the order of its tasks dictionary.
std::vector<Ref<QuestTaskBase>> tasksOf(const QuestBase* quest);
// The sum of the tasks' values.
int32_t requiredQuantity(const QuestBase* quest);
// Over the tasks, each item's held count up to the task's value.
int64_t collectedQuantity(const std::vector<Ref<QuestTaskBase>>& tasks, const std::function<int64_t(int32_t)>& held);
// The share of the bar, 0 to 1; 0 when nothing is required.
double fraction(int64_t part, int64_t whole);
// The x of a marker centred at that share of the bar.
double markerX(double share, double barX, double barWidth, double markerWidth);
// The buy-all price: each item's premium price for what is missing, discounted and rounded
// up one by one.
int64_t buyAllPrice(const std::vector<Ref<QuestTaskBase>>& tasks, const std::function<int64_t(int32_t)>& held);
// A reward's name without its " Dragon".
String rewardLabel(const String& name);
// "12 / 20", or the completed text once reached.
String progressText(int64_t current, int32_t required);
// An icon's finished form: "x.png" -> "x-finished.png".
String finishedIcon(const String& icon);
// The player's stored count of the item.
int64_t storedCount(int32_t itemId);

}  // namespace collection

// A notice that tells the player a collection's summon time is running out; the game's
// notice handler shows it as the reminder dialog.
class CollectionReminderNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(CollectionReminderNotice, DisplayNotice, NO_NOTICE_FIELDS)
public:
    CollectionReminderNotice() = default;
};

// The collection's countdown to the first reward quest's end.
class CollectionTimerView : public TimerView {
    DECLARE_CLASS(CollectionTimerView, TimerView)
public:
    CollectionTimerView() = default;
    String nibName() const override { return "TimerView"; }
};

// A reward creature's details, without a price.
class CollectionInfoDialogView : public CitizenShopItemInfoDialogView {
    DECLARE_CLASS(CollectionInfoDialogView, CitizenShopItemInfoDialogView)
public:
    CollectionInfoDialogView() = default;
    String nibName() const override { return "CitizenShopItemInfoDialogView"; }
};

class CreatureCollectionRowViewDelegate {
public:
    virtual void didChangeCollectionItemQuantity() = 0;
    virtual void handleButtonPress(const String& action) = 0;

protected:
    ~CreatureCollectionRowViewDelegate() = default;
};

#define CREATURE_COLLECTION_ROW_VIEW_FIELDS(F)                                 \
    F(Ref<Q7ImageView>, collectionItemImageView, setCollectionItemImageView)   \
    F(Ref<UILabel>, collectionItemQuantityLabel, setCollectionItemQuantityLabel) \
    F(Ref<Q7Label>, collectionItemTaskName, setCollectionItemTaskName)         \
    F(Ref<UIButton>, goButton, setGoButton)                                    \
    F(Ref<UIButton>, buyItemButton, setBuyItemButton)                          \
    F(Ref<UILabel>, buyOneLabel, setBuyOneLabel)                               \
    F(Ref<UIImageView>, checkImageView, setCheckImageView)                     \
    F(Ref<UILabel>, buyButtonLabel, setBuyButtonLabel)                         \
    F(Ref<UIImageView>, buyButtonImageView, setBuyButtonImageView)

// One collection item: its picture, how many are held of how many, and a buy button and a
// go-to button until enough are held, then a check mark.
class CreatureCollectionRowView : public XibView {
    DECLARE_MODEL(CreatureCollectionRowView, XibView, CREATURE_COLLECTION_ROW_VIEW_FIELDS)
public:
    CreatureCollectionRowView() = default;

    void setWithQuestTask(const Ref<QuestTaskBase>& task);
    // {"itemId", "quantity"}.
    void setWithItemDict(const Dictionary* itemDict);
    void refresh();
    void updateButtonStates();
    void buyItem();
    void goToItemProducingCell();

    // Not kept.
    void setDelegate(CreatureCollectionRowViewDelegate* delegate) { delegate_ = delegate; }
    const Ref<ItemBase>& collectionItem() const { return collectionItem_; }
    int32_t maxQuantity() const { return maxQuantity_; }
    const String& action() const { return action_; }

private:
    void setItem(int32_t itemId);

    CreatureCollectionRowViewDelegate* delegate_ = nullptr;
    Ref<ItemBase> collectionItem_;
    int32_t maxQuantity_ = 0;
    String action_;
};

#define CREATURE_COLLECTION_LIST_VIEW_FIELDS(F) F(Ref<UITableView>, collectionItemsListTable, setCollectionItemsListTable)

class CreatureCollectionListView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(CreatureCollectionListView, XibView, CREATURE_COLLECTION_LIST_VIEW_FIELDS)
public:
    CreatureCollectionListView() = default;
    void init() override;
    void initCachedCollectionRowViewFrameSize();
    // Rows are made when the table asks.
    void refresh() {}

    void setDelegate(CreatureCollectionRowViewDelegate* delegate) { delegate_ = delegate; }
    void setCollectionItems(std::vector<Ref<QuestTaskBase>> items) { collectionItems_ = std::move(items); }
    const std::vector<Ref<QuestTaskBase>>& collectionItems() const { return collectionItems_; }
    Size cachedCollectionRowViewFrameSize() const { return cachedCollectionRowViewFrameSize_; }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    CreatureCollectionRowViewDelegate* delegate_ = nullptr;
    std::vector<Ref<QuestTaskBase>> collectionItems_;
    Size cachedCollectionRowViewFrameSize_{0, 0};
};

#define CREATURE_COLLECTION_DIALOG_VIEW_FIELDS(F)                                                   \
    F(Ref<UIImageView>, progressBarBackground, setProgressBarBackground)                            \
    F(Ref<UIImageView>, progressBarFill, setProgressBarFill)                                        \
    F(Ref<Q7ImageView>, progressBarCollectionItemsImageView, setProgressBarCollectionItemsImageView) \
    F(Ref<Q7ImageView>, progressBarReward1ImageView, setProgressBarReward1ImageView)                \
    F(Ref<Q7ImageView>, progressBarReward2ImageView, setProgressBarReward2ImageView)                \
    F(Ref<UILabel>, currentCollectionProgressLabel, setCurrentCollectionProgressLabel)              \
    F(Ref<Q7ImageView>, reward1CollectionItemsImageView, setReward1CollectionItemsImageView)        \
    F(Ref<Q7ImageView>, reward2CollectionItemsImageView, setReward2CollectionItemsImageView)        \
    F(Ref<UILabel>, reward1CollectionProgressLabel, setReward1CollectionProgressLabel)              \
    F(Ref<UILabel>, reward2CollectionProgressLabel, setReward2CollectionProgressLabel)              \
    F(Ref<UIView>, collectionListViewXibContainer, setCollectionListViewXibContainer)               \
    F(Ref<Q7ImageView>, reward1ItemImageView, setReward1ItemImageView)                              \
    F(Ref<Q7ImageView>, reward2ItemImageView, setReward2ItemImageView)                              \
    F(Ref<UILabel>, reward1ItemNameLabel, setReward1ItemNameLabel)                                  \
    F(Ref<UILabel>, reward2ItemNameLabel, setReward2ItemNameLabel)                                  \
    F(Ref<UIButton>, info1Button, setInfo1Button)                                                   \
    F(Ref<UIButton>, info2Button, setInfo2Button)                                                   \
    F(Ref<UIButton>, buyAllButton, setBuyAllButton)                                                 \
    F(Ref<UILabel>, leftBuyAllButtonLabel, setLeftBuyAllButtonLabel)                                \
    F(Ref<UILabel>, rightBuyAllButtonLabel, setRightBuyAllButtonLabel)                              \
    F(Ref<UIImageView>, buyAllButtonImageView, setBuyAllButtonImageView)                            \
    F(Ref<CollectionTimerView>, collectionTimerView, setCollectionTimerView)

class CreatureCollectionDialogView : public XibDialogView, public CreatureCollectionRowViewDelegate {
    DECLARE_MODEL(CreatureCollectionDialogView, XibDialogView, CREATURE_COLLECTION_DIALOG_VIEW_FIELDS)
public:
    CreatureCollectionDialogView() = default;

    static Ref<CreatureCollectionDialogView> dialogWithQuest1(const Ref<QuestBase>& quest1, const Ref<QuestBase>& quest2);
    virtual void initWithQuest1(const Ref<QuestBase>& quest1, const Ref<QuestBase>& quest2);

    void refresh() override;
    bool reward1Completed() const { return currentCollectionQuantity_ >= reward1RequiredCollectionQuantity_; }
    void didChangeCollectionItemQuantity() override { refresh(); }
    void handleButtonPress(const String& action) override;
    void showInfo(Object* sender);
    void buyAll(Object* sender);

    // A dialog that closed itself while being set up (a threshold already reached) is
    // never put on screen: its deck hears at once that it closed.
    void displayWithUnderView(UIView* underView) override;
    void displayNoFade() override;

    const Ref<QuestBase>& quest1() const { return quest1_; }
    const Ref<QuestBase>& quest2() const { return quest2_; }
    int32_t reward1RequiredCollectionQuantity() const { return reward1RequiredCollectionQuantity_; }
    int32_t reward2RequiredCollectionQuantity() const { return reward2RequiredCollectionQuantity_; }
    int64_t currentCollectionQuantity() const { return currentCollectionQuantity_; }
    CreatureCollectionListView* collectionListView() const { return collectionListView_.get(); }

protected:
    void setupServerSideImageViews();
    void setupRewardItemsViews();
    void setupCollectionItemsListView();
    void setupProgressBarReward1ImageView();
    void setupTimerView(int32_t endTime);
    void updateProgressBar();
    void updateProgressLabels();
    void updateProgressIcons();
    void updateBuyAllButton();
    void checkIfComplete();

    Ref<QuestBase> quest1_;
    Ref<QuestBase> quest2_;
    bool quest1Complete_ = false;
    bool quest2Complete_ = false;
    int32_t reward1RequiredCollectionQuantity_ = 0;
    int32_t reward2RequiredCollectionQuantity_ = 0;
    int64_t currentCollectionQuantity_ = 0;
    String reward1Icon_;
    String reward2Icon_;
    Ref<CreatureCollectionListView> collectionListView_;
};

#define CREATURE_COLLECTION_REMINDER_DIALOG_VIEW_FIELDS(F) \
    F(Ref<UIView>, glowView, setGlowView)                  \
    F(Ref<UILabel>, reminderMessageLabel, setReminderMessageLabel)

class CreatureCollectionReminderDialogView : public CreatureCollectionDialogView {
    DECLARE_MODEL(CreatureCollectionReminderDialogView, CreatureCollectionDialogView, CREATURE_COLLECTION_REMINDER_DIALOG_VIEW_FIELDS)
public:
    CreatureCollectionReminderDialogView() = default;
    static Ref<CreatureCollectionReminderDialogView> dialogWithQuest1(const Ref<QuestBase>& quest1, const Ref<QuestBase>& quest2);
    void initWithQuest1(const Ref<QuestBase>& quest1, const Ref<QuestBase>& quest2) override;
    void showGlowEffects();
    void viewProgress();
};

#define CREATURE_COLLECTION_SUMMON_DIALOG_VIEW_FIELDS(F)                                            \
    F(Ref<UIImageView>, progressBarFill, setProgressBarFill)                                        \
    F(Ref<UIImageView>, progressBarBackground, setProgressBarBackground)                            \
    F(Ref<Q7ImageView>, progressBarCollectionItemsImageView, setProgressBarCollectionItemsImageView) \
    F(Ref<Q7ImageView>, progressBarReward1ImageView, setProgressBarReward1ImageView)                \
    F(Ref<Q7ImageView>, progressBarReward2ImageView, setProgressBarReward2ImageView)                \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)                                            \
    F(Ref<UILabel>, nameLabel, setNameLabel)                                                        \
    F(Ref<UILabel>, textLabel, setTextLabel)                                                        \
    F(Ref<UIImageView>, runeImageView, setRuneImageView)                                            \
    F(Ref<UIView>, glowView, setGlowView)

class CreatureCollectionSummonDialogView : public XibDialogView {
    DECLARE_MODEL(CreatureCollectionSummonDialogView, XibDialogView, CREATURE_COLLECTION_SUMMON_DIALOG_VIEW_FIELDS)
public:
    CreatureCollectionSummonDialogView() = default;
    static Ref<CreatureCollectionSummonDialogView> dialogWithQuest(const Ref<QuestBase>& quest);
    void setupWithQuest(const Ref<QuestBase>& quest);
    void getCollectionQuests();
    void setupHeaderProgressBar();
    int64_t getCurrentCollectionQuantity() const;
    double getReward1ImageViewOffsetPercent() const;
    static void spin(UIView* view);
    void showGlowEffects();
    void showStorageView();
    void placeAnimal();

    const Ref<ItemBase>& item() const { return item_; }
    const Ref<QuestBase>& quest1() const { return quest1_; }
    const Ref<QuestBase>& quest2() const { return quest2_; }

private:
    Ref<ItemBase> item_;
    Ref<QuestBase> quest1_;
    Ref<QuestBase> quest2_;
};

// Each subview of the view pulses, one 0.3 s after the other.
void startGlow(UIView* glowView);
