#pragma once
// The dialog that tells the player a storage is full: the silo's own wording with an
// upgrade and a craft button, another storage building's name, or the stash. The right-hand
// and left-hand buttons each close the dialog and then run their action, when there is one.
// Main thread only.

#include <functional>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define CREATURE_CONFIRM_STASH_DIALOG_VIEW_FIELDS(F)                        \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)                            \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)                    \
    F(Ref<UIScrollView>, dialogMessageScrollView, setDialogMessageScrollView) \
    F(Ref<UILabel>, dialogMessageLabel, setDialogMessageLabel)              \
    F(Ref<UIButton>, leftButton, setLeftButton)                             \
    F(Ref<UIButton>, rightButton, setRightButton)

class CreatureConfirmStashDialogView : public XibDialogView {
    DECLARE_MODEL(CreatureConfirmStashDialogView, XibDialogView, CREATURE_CONFIRM_STASH_DIALOG_VIEW_FIELDS)
public:
    using Action = std::function<void()>;

    // The first action is the right-hand one, the second the left-hand one.
    static Ref<CreatureConfirmStashDialogView> dialogWithAcquiredItem(const Ref<ItemBase>& item, const Ref<CellBase>& storageCell,
                                                                      Action right, Action left);
    // Only a left-hand action: the right-hand button just closes.
    static Ref<CreatureConfirmStashDialogView> dialogWithAcquiredItem(const Ref<ItemBase>& item, const Ref<CellBase>& storageCell,
                                                                      Action left);

    CreatureConfirmStashDialogView() = default;
    void initWithAcquiredItem(const Ref<ItemBase>& item, const Ref<CellBase>& storageCell, Action right, Action left);
    void actionRight(Object* sender);
    void actionLeft(Object* sender);

    bool hasRightAction() const { return static_cast<bool>(right_); }
    bool hasLeftAction() const { return static_cast<bool>(left_); }

private:
    Action right_;
    Action left_;
};
