#pragma once
// A small sliding card for one craft: its name and picture. Its first subview stays in
// place while it slides, and it leaves the context menu alone. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/SliderDialogs.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

#define CRAFTING_INFO_SLIDER_DIALOG_VIEW_FIELDS(F) \
    F(Ref<UILabel>, itemLabel, setItemLabel)       \
    F(Ref<Q7ImageView>, imageView, setImageView)

class CraftingInfoSliderDialogView : public XibSliderDialogView {
    DECLARE_MODEL(CraftingInfoSliderDialogView, XibSliderDialogView, CRAFTING_INFO_SLIDER_DIALOG_VIEW_FIELDS)
public:
    CraftingInfoSliderDialogView() = default;
    static Ref<CraftingInfoSliderDialogView> viewWithCraftId(int32_t craftId);
    void initWithCraftId(int32_t craftId);
    int32_t craftId() const { return craftId_; }

private:
    int32_t craftId_ = 0;
};
