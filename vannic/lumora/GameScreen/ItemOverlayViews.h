#pragma once
// This game's overlays over a cell: the details with a clock of the time left, shown above
// the cell for growing trees, decorations, animals and buildings; the modify overlay with
// the genre's limits on storing and selling; the move overlay that keeps itself for the next
// copy of a stamp and selects the placed cell afterwards. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "vannic/framework/GameScreen/ItemOverlays.h"

#define ITEM_DETAILS_VIEW_FIELDS(F)                     \
    F(Ref<UILabel>, timeLeftLabel, setTimeLeftLabel)    \
    F(Ref<UILabel>, collectLabel, setCollectLabel)      \
    F(Ref<UIImageView>, clockImage, setClockImage)      \
    F(Ref<UIView>, collectView, setCollectView)

class ItemDetailsView : public ItemDetailsViewBase {
    DECLARE_MODEL(ItemDetailsView, ItemDetailsViewBase, ITEM_DETAILS_VIEW_FIELDS)
public:
    ItemDetailsView() = default;
    static Ref<ItemDetailsViewBase> instance() { return ItemDetailsViewBase::instance(); }

    bool detailsShouldShow() const override;
    void refreshData() override;
    void show() override;
    void updatePosition() override;
    // The clock, time, collect views, name and state together.
    void hideTimer(bool hidden);
    // The time left in the largest two units that apply, from the localised formats.
    static String timeLeftText(int64_t seconds);
};

// The three overlays are the shared ones of these classes, each made, and the game screen's
// timed refresh would change nothing in them: the details at rest, the others not shown.
bool itemOverlaysAtRest();

class ItemModifyView : public ItemModifyViewBase {
    DECLARE_CLASS(ItemModifyView, ItemModifyViewBase)
public:
    ItemModifyView() = default;
    static Ref<ItemModifyViewBase> instance() { return ItemModifyViewBase::instance(); }

    // A foliage cell shows no overlay.
    void updateWithCell(const Ref<CellBase>& cell) override;
    void refresh() override;
    // A ready cell without a second item that is neither a habitat nor a building.
    static bool canStoreCell(const CellBase* cell);
    void sellCell() override;
    // The move overlay takes the cell, which goes on the cursor.
    void moveCell() override;
};

#define ITEM_MOVE_VIEW_FIELDS(F)                          \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)  \
    F(String, info, setInfo)                              \
    F(Vertex, lastCellPoint, setLastCellPoint)

class ItemMoveView : public ItemMoveViewBase {
    DECLARE_MODEL(ItemMoveView, ItemMoveViewBase, ITEM_MOVE_VIEW_FIELDS)
public:
    ItemMoveView() = default;
    // Nil while the game screen moves a placed cell (mode 11).
    static Ref<ItemMoveViewBase> instance();

    void updateWithCellInfo(const Ref<CellBase>& cell, const String& info) override;
    void refresh() override;
    void show() override;
    // One placement a tap: a second confirm within kConfirmSpacing seconds of the last (a
    // double tap on a stamp's OK) does nothing.
    static constexpr double kConfirmSpacing = 0.3;
    void confirmAction() override;
    void cancelAction() override;
    // The cell at the last confirmed point becomes the selection, asked again every 0.1 s
    // up to 20 times while the board has none there.
    void trySelectCellAtCurrentPoint();
    static int32_t selectionRetries();

private:
    double lastConfirmTime_ = -1;
};
