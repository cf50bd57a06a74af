#include "vannic/framework/ItemScreens/CraftingInfoSliderDialogView.h"

#include "vannic/framework/Items/CraftBase.h"

BEGIN_METHODS(CraftingInfoSliderDialogView)
CLASS_METHOD("viewWithCraftId:", &CraftingInfoSliderDialogView::viewWithCraftId)
END_METHODS

Ref<CraftingInfoSliderDialogView> CraftingInfoSliderDialogView::viewWithCraftId(int32_t craftId) {
    Ref<CraftingInfoSliderDialogView> view = make<CraftingInfoSliderDialogView>();
    view->initWithCraftId(craftId);
    return view;
}

void CraftingInfoSliderDialogView::initWithCraftId(int32_t craftId) {
    init();
    craftId_ = craftId;
    if (loadedView() && !loadedView()->subviews().empty()) setStickyView(loadedView()->subviews().front());
    setAffectContextMenu(false);
    Ref<CraftBase> craft = CraftBase::loadById(craftId);
    if (!craft) return;
    if (itemLabel_) itemLabel_->setText(craft->name());
    if (!imageView_) return;
    const String url = craft->thumbnailUrl();
    if (url.isEmpty()) imageView_->setImage(nullptr);
    else imageView_->setImageUrl(url);
}
