#pragma once
// The silo screen: the stored items a silo holds (those of a storage type the silo gives a
// capacity for), a marker showing how full it is against its capacity for storage type 2,
// the silo's upgrade, and the camera brought close to the silo while the screen is open.
// Reached through CallCenter as "SiloViewController". Main thread only.

#include <cstdint>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define SILO_VIEW_CONTROLLER_FIELDS(F)                                 \
    F(Ref<UITableView>, siloItemsTableView, setSiloItemsTableView)     \
    F(Ref<UIImageView>, capacityIndicator, setCapacityIndicator)       \
    F(Ref<UILabel>, capacityLabel, setCapacityLabel)                   \
    F(Ref<UIButton>, upgradeButton, setUpgradeButton)

class SiloViewController : public VannicViewController, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(SiloViewController, VannicViewController, SILO_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr uint32_t kCloseAnimation = 17;
    static constexpr double kMarkerSeconds = 1.5;
    // The storage type whose capacity the screen shows.
    static constexpr const char* kShownStorageType = "2";

    SiloViewController();
    ~SiloViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willJumpOutOfPage() override;

    // ---- what the screen shows ----
    void refreshSiloView();
    void setupCurrentItems();
    void refreshSiloItemsTableView();
    void refreshCapacityBar();
    int64_t totalSiloItemCount();
    // Selects the board's first finished regular silo as the screen's cell; its capacity
    // for storage type 2, 0 when none.
    int32_t siloMaxCapacity();

    // ---- buttons ----
    void dismissed();
    void upgradeSilo();

    // ---- camera ----
    void enter();
    void exit();

    // ---- table ----
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

    // ---- the numbers behind the views ----
    // Total over capacity, within 0 and 1; full when it is not a number (capacity 0).
    static float fillFraction(int64_t total, int32_t capacity);
    // The marker's y in its parent once the fill has been animated in.
    static double markerY(float fill, double parentHeight, double markerHeight);
    // The zoom that shows an item of that size (server units) filling the screen.
    static float zoomForItemSize(int32_t width, int32_t height);
    // Where the camera looks relative to the cell's point.
    static Vertex focusOffsetForItemSize(int32_t width, int32_t height);

    const Ref<CellBase>& cell() const { return cell_; }
    void setCell(const Ref<CellBase>& cell) { cell_ = cell; }
    const std::vector<Ref<UserItem>>& currentItems() const { return currentItems_; }
    const Size& cachedSiloItemFrameSize() const { return cachedSiloItemFrameSize_; }
    float oldZoom() const { return oldZoom_; }
    const Vertex& oldCameraTarget() const { return oldCameraTarget_; }

private:
    void close();
    Ref<CellBase> cell_;
    std::vector<Ref<UserItem>> currentItems_;
    bool hasList_ = false;
    Size cachedSiloItemFrameSize_{};
    Vertex oldCameraTarget_{};
    float oldZoom_ = 0;
};

#define SILO_ITEM_VIEW_FIELDS(F)                              \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)          \
    F(Ref<UILabel>, quantityLabel, setQuantityLabel)          \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)      \
    F(Ref<UIButton>, itemButton, setItemButton)

// One stored item of the silo.
class SiloItemView : public XibView {
    DECLARE_MODEL(SiloItemView, XibView, SILO_ITEM_VIEW_FIELDS)
public:
    SiloItemView() = default;
    void setupWithUserItem(const Ref<UserItem>& record);
    // The stash's details of the item.
    void itemButtonPressed();
    const Ref<UserItem>& userItem() const { return userItem_; }

private:
    Ref<UserItem> userItem_;
};
