#pragma once
// The sale confirmation of a board cell: what the sale pays, and on yes the cell goes to
// the game screen, which sells it. The dialog copies what it needs of the cell when made,
// so the confirmation looks the cell up again. The named-item form calls a target instead.
// Yes acts once per dialog. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class CellBase;

#define CONFIRM_SELL_DIALOG_VIEW_FIELDS(F)                  \
    F(int32_t, x, setX)                                     \
    F(int32_t, z, setZ)                                     \
    F(int32_t, itemId, setItemId)                           \
    F(bool, phantom, setPhantom)                            \
    F(int32_t, startTime, setStartTime)                     \
    F(Ref<Object>, target, setTarget)                       \
    F(Ref<Object>, object, setObject)                       \
    F(Ref<UILabel>, sellAmountLabel, setSellAmountLabel)    \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)        \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)  \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)    \
    F(Ref<UIView>, costView, setCostView)                   \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class ConfirmSellDialogView : public XibDialogView {
    DECLARE_MODEL(ConfirmSellDialogView, XibDialogView, CONFIRM_SELL_DIALOG_VIEW_FIELDS)
public:
    ConfirmSellDialogView() = default;
    static Ref<ConfirmSellDialogView> dialogWithCell(CellBase* cell);
    void initWithCell(CellBase* cell);
    static Ref<ConfirmSellDialogView> dialogWithItemName(const String& name, int64_t amount, const String& imagePath,
                                                         Object* target, const String& action, Object* object);
    void initWithItemName(const String& name, int64_t amount, const String& imagePath, Object* target,
                          const String& action, Object* object);

    const String& action() const { return action_; }
    void confirmYesButtonTapped();
    void confirmNoButtonTapped();

private:
    void dress();
    String action_;
    bool confirmed_ = false;
};
