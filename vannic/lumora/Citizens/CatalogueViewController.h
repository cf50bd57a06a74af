#pragma once
// The creature album: every creature kind of the current board's world in a grid, which
// kinds the player owns and how far the best of each has evolved, which are locked or on
// sale, and the reward of the current album quest once enough kinds are owned. A tap on a
// kind opens its purchase dialog. Reached as "CatalogueViewController" from the main menu
// and the game screen's album button. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Market/MarketItemViews.h"

class QuestBase;

// What the album decides without the screen: grid geometry, stars, lock texts, the status
// of a tapped kind and which kinds it lists.
namespace catalogue {

constexpr const char* kLimit = "LIMIT";
constexpr const char* kOwned = "OWNED";
constexpr const char* kLocked = "LOCKED";
constexpr const char* kBuilding = "BUILDING";
constexpr const char* kUnowned = "UNOWNED";

// At least one a row, so a table narrower than one item still lists every item.
int itemsPerRow(double tableWidth, double itemWidth);
double itemViewMargin(double tableWidth, double itemWidth);
long rowCount(size_t items, int perRow);
// Stars for a best creature of that level: one for each form-change level passed, from the
// first, at most three.
int filledStars(int32_t level, const Array* formChangeLevels);
// The lock line of a locked kind without an expansion lock.
String lockText(int32_t minLevel);

struct TapFacts {
    bool atLimit = false;
    bool owned = false;
    bool locked = false;
    bool onBoard = false;
};
const char* statusFor(const TapFacts& facts);

// The player's creatures of the board's world by the decimal text of their item id.
const Dictionary* ownedKinds();
// A creature kind of that world that the album counts: not loot, or loot the player owns.
bool countsInAlbum(const ItemBase& item, int32_t boardVersion, const Dictionary* owned);
// The kinds the grid shows (the special creature left out), in album order.
std::vector<Ref<ItemBase>> catalogueItems(const Dictionary* items, int32_t boardVersion, const Dictionary* owned);
// Kinds counted in the header's total.
int32_t totalKinds(const Dictionary* items, int32_t boardVersion, const Dictionary* owned);

// The album quest's first collection task (type 17 or 198); nil when none.
Ref<Object> collectionTask(const QuestBase& quest);

}  // namespace catalogue

#define CATALOGUE_ITEM_VIEW_FIELDS(F)                                     \
    F(Ref<UIButton>, itemButton, setItemButton)                           \
    F(Ref<Q7ImageView>, animalImageView, setAnimalImageView)              \
    F(Ref<Q7ImageView>, backgroundImageView, setBackgroundImageView)      \
    F(Ref<UIView>, starsView, setStarsView)                               \
    F(Ref<UIImageView>, star1Filled, setStar1Filled)                      \
    F(Ref<UIImageView>, star2Filled, setStar2Filled)                      \
    F(Ref<UIImageView>, star3Filled, setStar3Filled)                      \
    F(Ref<Q7ImageView>, dynamicStar1Filled, setDynamicStar1Filled)        \
    F(Ref<Q7ImageView>, dynamicStar2Filled, setDynamicStar2Filled)        \
    F(Ref<Q7ImageView>, dynamicStar3Filled, setDynamicStar3Filled)        \
    F(Ref<UIView>, lockedOverlay, setLockedOverlay)                       \
    F(Ref<UIView>, lockedLock, setLockedLock)                             \
    F(Ref<Q7Label>, lockedInfo, setLockedInfo)                            \
    F(Ref<UIView>, saleOverlay, setSaleOverlay)                           \
    F(Ref<UIView>, saleOverlayContainer, setSaleOverlayContainer)         \
    F(Ref<UIView>, limitedOverlay, setLimitedOverlay)                     \
    F(Ref<UIView>, limitedOverlayContainer, setLimitedOverlayContainer)   \
    F(Ref<UIView>, expansionLockedView, setExpansionLockedView)

// One creature kind of the grid.
class CatalogueItemView : public XibView {
    DECLARE_MODEL(CatalogueItemView, XibView, CATALOGUE_ITEM_VIEW_FIELDS)
public:
    CatalogueItemView() = default;

    void setupWithObject(const Ref<ItemBase>& item);
    // Neither unlocked nor loot.
    bool isLocked() const;
    // The player has a creature of the kind in this world.
    bool shouldIDisplayThisItemNormally() const;
    void itemButtonPressed(Object* sender);
    void expansionLockPressed(Object* sender);

    const Ref<ItemBase>& item() const { return item_; }
    // The picture the view asked for.
    const String& imageUrl() const { return imageUrl_; }
    int filledStarCount() const;

private:
    Ref<ItemBase> item_;
    String imageUrl_;
};

#define CATALOGUE_ROW_VIEW_FIELDS(F)                    \
    F(Ref<CatalogueItemView>, item1View, setItem1View)  \
    F(Ref<CatalogueItemView>, item2View, setItem2View)  \
    F(Ref<CatalogueItemView>, item3View, setItem3View)  \
    F(Ref<CatalogueItemView>, item4View, setItem4View)  \
    F(Ref<CatalogueItemView>, item5View, setItem5View)  \
    F(Ref<Array>, catalogueItems, setCatalogueItems)

// A fixed row of five kinds, for layouts that place rows themselves.
class CatalogueRowView : public XibView {
    DECLARE_MODEL(CatalogueRowView, XibView, CATALOGUE_ROW_VIEW_FIELDS)
public:
    CatalogueRowView() = default;
    static int numberOfColumns() { return 5; }
    void setWithItems(const Ref<Array>& items);
    void refresh();
    void playTapSound() override;
};

#define CATALOGUE_LIST_VIEW_FIELDS(F) F(Ref<UITableView>, ensemblesListTable, setEnsemblesListTable)

// The grid: rows of item views as wide as the table allows.
class CatalogueListView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(CatalogueListView, XibView, CATALOGUE_LIST_VIEW_FIELDS)
public:
    CatalogueListView() = default;
    void init() override;
    bool initWithCoder(NibDecoder& coder) override;

    void refresh();
    void fetchCatalogueData();
    void initializeCachedCatalogueItemView();
    int itemsPerRow() const;
    double itemViewMargin() const;

    const std::vector<Ref<ItemBase>>& catalogueItems() const { return catalogueItems_; }
    Size cachedCatalogueItemFrameSize() const { return cachedCatalogueItemFrameSize_; }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    void connectTable();
    double tableWidth() const;

    std::vector<Ref<ItemBase>> catalogueItems_;
    Size cachedCatalogueItemFrameSize_{0, 0};
};

#define CATALOGUE_VIEW_CONTROLLER_FIELDS(F)                                   \
    F(int32_t, currentRewardQuestId, setCurrentRewardQuestId)                 \
    F(Ref<UIButton>, collectButton, setCollectButton)                         \
    F(Ref<UILabel>, requirementsLabel, setRequirementsLabel)                  \
    F(Ref<CatalogueListView>, catalogueItemsList, setCatalogueItemsList)      \
    F(Ref<UIView>, catalogueContainerView, setCatalogueContainerView)         \
    F(Ref<UIButton>, backButton, setBackButton)                               \
    F(Ref<UIButton>, closeButton, setCloseButton)                             \
    F(Ref<UILabel>, completionLabel, setCompletionLabel)                      \
    F(Ref<Q7Label>, collectLabel, setCollectLabel)                            \
    F(Ref<UIButton>, disabledButton, setDisabledButton)

class CatalogueViewController : public VannicViewController {
    DECLARE_MODEL(CatalogueViewController, VannicViewController, CATALOGUE_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "CatalogueViewController";

    CatalogueViewController();
    bool isFullScreen() const override { return true; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void refresh() override;
    void refreshHeader();
    void collectReward();
    void itemSelected(const Ref<ItemBase>& item, const String& status);
    // The player's highest-level creature of the kind in this world (above level 0; the
    // first wins a tie); nil when none.
    static Ref<CreatureCitizen> getHighestLevelCitizen(int32_t itemId);
    void goBack();
    void backPressed() override;
    void dismiss();
    void playTapSound(Object* sender);
};

#define CREATURE_CITIZEN_ALBUM_ITEM_VIEW_FIELDS(F) F(Ref<UILabel>, inventoryCount, setInventoryCount)

// The kind's album card in its purchase dialog: the market tile showing the player's best
// creature of the kind, and how many the player has.
class CreatureCitizenAlbumItemView : public CreatureCitizenMarketItemView {
    DECLARE_MODEL(CreatureCitizenAlbumItemView, CreatureCitizenMarketItemView, CREATURE_CITIZEN_ALBUM_ITEM_VIEW_FIELDS)
public:
    CreatureCitizenAlbumItemView() = default;
    String nibName() const override { return "CreatureCitizenAlbumItemView"; }
    void setupWithObject(ItemBase* item) override;
    // The card only shows the kind: the dialog's own buttons buy it.
    void itemButtonPressed() override {}
};
