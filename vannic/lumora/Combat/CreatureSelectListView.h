#pragma once
// The picker of one of the player's creatures for a building (an arena, the campaign, a
// hospital, the storage, metamorphosis or adventure building, the trade shop): one row per
// creature, greyed where the creature cannot do what the building asks, at most one row
// selected, and the owner told when the selection changes. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/ui/UITableView.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

class CreatureSelectListViewDelegate {
public:
    virtual void didSelectRow() = 0;
    virtual void didDeselectRow() = 0;

protected:
    ~CreatureSelectListViewDelegate() = default;
};

#define CREATURE_SELECT_LIST_VIEW_FIELDS(F) F(Ref<UITableView>, creatureSelectListTable, setCreatureSelectListTable)

class CreatureSelectListView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(CreatureSelectListView, XibView, CREATURE_SELECT_LIST_VIEW_FIELDS)
public:
    static constexpr double kRowHeight = 60;

    CreatureSelectListView() = default;
    void initWithCellItem(const Ref<ItemBase>& item);

    const std::vector<Ref<CreatureCitizen>>& citizenArray() const { return citizenArray_; }
    void setCitizenArray(std::vector<Ref<CreatureCitizen>> citizens) { citizenArray_ = std::move(citizens); }
    long selectedCreatureRow() const { return selectedCreatureRow_; }
    void setRowSelection(long row) { selectedCreatureRow_ = row; }
    const Ref<ItemBase>& cellItem() const { return cellItem_; }
    void setCitizenType(const String& type) { citizenType_ = type; }
    void setCitizenItemId(int32_t itemId) { citizenItemId_ = itemId; }
    // Not kept.
    void setDelegate(CreatureSelectListViewDelegate* delegate) { delegate_ = delegate; }

    void refresh();
    // Becomes the container's only subview, filling it.
    void fillContainer(UIView* container);
    // The rows' countdowns stop: the page that shows the list is going.
    void stopCountdowns();
    // The selected row's creature as the board holds it now (also one in storage); nil
    // with no row selected.
    Ref<CreatureCitizen> currentSelectedCitizen() const;
    bool isDisabled(const CreatureCitizen& citizen) const;
    bool isAdventureReady(const CreatureCitizen& citizen) const;
    // The row height: 60 points at the interface scale.
    static double rowHeight();

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    std::vector<Ref<CreatureCitizen>> citizenArray_;
    long selectedCreatureRow_ = -1;
    Ref<ItemBase> cellItem_;
    String citizenType_;
    int32_t citizenItemId_ = 0;
    CreatureSelectListViewDelegate* delegate_ = nullptr;
};
