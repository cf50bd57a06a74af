#pragma once
// The early unlock of one or several items before the player's level reaches them, for
// premium currency. The price is fixed when the dialog is made; items the player has
// reached are neither charged nor unlocked. Unlocking acts once per dialog; a shortfall
// records the refused purchase and leaves the dialog open. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define UNLOCK_DIALOG_VIEW_FIELDS(F)                      \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)          \
    F(Ref<UILabel>, levelLabel, setLevelLabel)            \
    F(Ref<UILabel>, costLabel, setCostLabel)              \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)  \
    F(Ref<Array>, items, setItems)                        \
    F(int32_t, unlockFpSum, setUnlockFpSum)

class UnlockDialogView : public XibDialogView {
    DECLARE_MODEL(UnlockDialogView, XibDialogView, UNLOCK_DIALOG_VIEW_FIELDS)
public:
    UnlockDialogView() = default;
    // The delegate answers the item-unlocked protocol; it is not held.
    static Ref<UnlockDialogView> viewWithItem(ItemBase* item, Object* delegate);
    static Ref<UnlockDialogView> viewWithItems(const Ref<Array>& items, const String& name, const String& imageUrl,
                                               Object* delegate);
    void initWithItem(ItemBase* item, Object* delegate);
    void initWithItems(const Ref<Array>& items, const String& name, const String& imageUrl, Object* delegate);

    Object* itemUnlockedDelegate() const { return delegate_.lock().get(); }
    void unlockItem(Object* sender);

private:
    WeakRef<Object> delegate_;
    bool unlocked_ = false;
};
