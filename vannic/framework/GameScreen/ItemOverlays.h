#pragma once
// The small overlays over one cell of the board, each one shared instance loaded from its
// class's interface file: the details (name and state of a tapped cell), the modify overlay
// (rotate, store, sell and move a selected cell in edit mode) and the move overlay
// (confirm, cancel and rotate a cell being moved or placed). The game's classes of the same
// names without "Base" refine them; the shared instance is made as the game's class when it
// is registered. An overlay keeps the cell it shows; its buttons act on the board's own cell
// at that point, nothing when it is gone. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/UIToolkit/XibView.h"

namespace item_overlays {
// The shared instance of the class of that name when it is registered, else of the base.
Ref<Object> sharedOverlay(const char* className, const ClassInfo& base);
// The screen point over which an overlay of that size stands centred, bottom on the point.
Point originAbove(const Point& screen, const Size& size);
// The board's own cell for the overlay's copy; nil when it is gone.
Ref<CellBase> liveCell(const CellBase* cell);
double now();
// A control that cannot be used fades to this, its title still legible on the overlay's panel.
constexpr double kUnusableAlpha = 0.7;
// Enabled at alpha 1, or disabled faded, with its image and label (either may be nil).
void setControl(UIButton* button, UIView* image, UIView* label, bool enabled);
}  // namespace item_overlays

#define ITEM_DETAILS_VIEW_BASE_FIELDS(F)                     \
    F(Ref<UILabel>, nameLabel, setNameLabel)                 \
    F(Ref<UILabel>, visitorNameLabel, setVisitorNameLabel)   \
    F(Ref<UILabel>, percentLabel, setPercentLabel)           \
    F(Ref<CellBase>, cell, setCell)                          \
    F(double, lastUpdated, setLastUpdated)                   \
    F(bool, willShow, setWillShow)

// The details of a tapped cell: filled from the cell, shown after a delay or at once on the
// current page, refreshed by the game screen's timer, hidden on every mode change.
class ItemDetailsViewBase : public XibView {
    DECLARE_MODEL(ItemDetailsViewBase, XibView, ITEM_DETAILS_VIEW_BASE_FIELDS)
public:
    ItemDetailsViewBase() = default;
    static Ref<ItemDetailsViewBase> instance();
    // The shared overlay when it was made; never makes it.
    static const Ref<ItemDetailsViewBase>& existingInstance();

    void updateWithCell(const Ref<CellBase>& cell) { updateWithCell(cell, false); }
    void updateWithCell(const Ref<CellBase>& cell, bool onlyDetails);
    // Filled and placed while it should show, else hidden.
    void refresh();
    bool canRefresh() const { return static_cast<bool>(cell_); }
    virtual bool detailsShouldShow() const;
    virtual void refreshData();
    double timeSinceLastUpdate() const { return item_overlays::now() - lastUpdated_; }
    // One pending show at a time: a newer call or a hide drops the older.
    void showWithDelay(float seconds);
    virtual void show();
    bool showing() const { return canSeeMe_; }
    // Nothing for a refresh to change or cancel: no cell, not shown, no show on its way.
    bool atRest() const { return !cell_ && !canSeeMe_ && !willShow_ && !showPending_; }
    void hide();
    Vertex offset() const;
    virtual void updatePosition();
    virtual bool panBeforeShow() const { return false; }
    virtual bool canShowWithConfirmView() const { return false; }
    bool onlyDetails() const { return onlyDetails_; }

protected:
    // The state text of the framework: ready, withered, being built or the time left.
    String stateText() const;
    bool onlyDetails_ = false;
    bool canSeeMe_ = false;

private:
    int32_t showToken_ = 0;
    bool showPending_ = false;  // a delayed show of the current token is queued
};

#define ITEM_MODIFY_VIEW_BASE_FIELDS(F)                      \
    F(Ref<UILabel>, nameLabel, setNameLabel)                 \
    F(Ref<UILabel>, visitorNameLabel, setVisitorNameLabel)   \
    F(Ref<UILabel>, percentLabel, setPercentLabel)           \
    F(Ref<UIButton>, rotateButton, setRotateButton)          \
    F(Ref<UIImageView>, rotateImageView, setRotateImageView) \
    F(Ref<UILabel>, rotateLabel, setRotateLabel)             \
    F(Ref<UIButton>, storeButton, setStoreButton)            \
    F(Ref<UIImageView>, storeImageView, setStoreImageView)   \
    F(Ref<UILabel>, storeLabel, setStoreLabel)               \
    F(Ref<UIButton>, sellButton, setSellButton)              \
    F(Ref<UIImageView>, sellImageView, setSellImageView)     \
    F(Ref<UILabel>, sellLabel, setSellLabel)                 \
    F(Ref<CellBase>, cell, setCell)                          \
    F(double, lastUpdated, setLastUpdated)

// Over the selected cell in edit mode: rotate, store, sell and move.
class ItemModifyViewBase : public XibView {
    DECLARE_MODEL(ItemModifyViewBase, XibView, ITEM_MODIFY_VIEW_BASE_FIELDS)
public:
    ItemModifyViewBase() = default;
    static Ref<ItemModifyViewBase> instance();
    // Whether the shared overlay was made.
    static bool instanceCreated();
    // The shared overlay when it was made; never makes it.
    static const Ref<ItemModifyViewBase>& existingInstance();

    virtual void updateWithCell(const Ref<CellBase>& cell) { updateWithCell(cell, false); }
    void updateWithCell(const Ref<CellBase>& cell, bool onlyDetails);
    // The controls enabled by what the cell allows, dimmed to 0.5 when not.
    virtual void refresh();
    void updatePosition();
    void show();
    void hide();
    bool showing() const { return canSeeMe_; }
    double timeSinceLastUpdate() const { return item_overlays::now() - lastUpdated_; }
    bool detailsShouldShow() const { return cell_ && !cell_->phantom(); }

    void rotateCell();
    void storeCell();
    virtual void sellCell();
    virtual void moveCell() {}

protected:
    bool onlyDetails_ = false;
    bool canSeeMe_ = false;
};

#define ITEM_MOVE_VIEW_BASE_FIELDS(F)                              \
    F(Ref<UIButton>, rotateButton, setRotateButton)                \
    F(Ref<UILabel>, rotateLabel, setRotateLabel)                   \
    F(Ref<UIButton>, cancelButton, setCancelButton)                \
    F(Ref<UILabel>, cancelLabel, setCancelLabel)                   \
    F(Ref<UIButton>, confirmButton, setConfirmButton)              \
    F(Ref<UILabel>, confirmLabel, setConfirmLabel)                 \
    F(Ref<UIImageView>, acceptTutorialArrow, setAcceptTutorialArrow) \
    F(Ref<CellBase>, cell, setCell)                                \
    F(double, lastUpdated, setLastUpdated)

// Over the cell being moved or placed: confirm where the cursor is, cancel, rotate.
class ItemMoveViewBase : public XibView {
    DECLARE_MODEL(ItemMoveViewBase, XibView, ITEM_MOVE_VIEW_BASE_FIELDS)
public:
    ItemMoveViewBase() = default;
    // Nil while the game screen moves a placed cell (mode 11) in the game's class.
    static Ref<ItemMoveViewBase> instance();

    // A nil cell keeps the one shown.
    void updateWithCell(const Ref<CellBase>& cell);
    virtual void updateWithCellInfo(const Ref<CellBase>& cell, const String& info) { updateWithCell(cell); }
    virtual void refresh();
    void updatePosition();
    virtual void show();
    void hide();
    bool showing() const { return canSeeMe_; }
    double timeSinceLastUpdate() const { return item_overlays::now() - lastUpdated_; }
    bool detailsShouldShow() const { return true; }

    virtual void confirmAction();
    virtual void cancelAction();
    void rotateCell();

    // The shared overlay when it was made; never makes it.
    static const Ref<ItemMoveViewBase>& existingInstance();

protected:
    static Ref<ItemMoveViewBase>& shared();
    bool canSeeMe_ = false;
};
