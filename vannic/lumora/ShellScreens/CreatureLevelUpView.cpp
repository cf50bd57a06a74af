#include "vannic/lumora/ShellScreens/CreatureLevelUpView.h"

#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(CreatureLevelUpView)
METHOD("itemButtonTapped:", &CreatureLevelUpView::itemButtonTapped)
END_METHODS

Ref<CreatureLevelUpView> CreatureLevelUpView::viewForNewLevel() {
    Ref<CreatureLevelUpView> dialog = make<CreatureLevelUpView>();
    dialog->init();
    return dialog;
}

void CreatureLevelUpView::fill() {
    LevelUpView::fill();
    PageSupport::setBoardImage(guideImageView_.get(), "level_up_dialog_your_are_level_fs.png");
    PageSupport::setBoardImage(unlockedItemsGuideImageView_.get(), "level_up_dialog_your_are_level.png");
    PageSupport::setBoardImage(unlockedItemsImageView_.get(), "level_up_dialog_items_unlocked_message.png");
    if (DialogSupport::tutorialWhileInTutorial()) {
        for (UIImageView* info : {infoImage1_.get(), infoImage2_.get(), infoImage3_.get()})
            if (info) info->setHidden(true);
    }
}

bool CreatureLevelUpView::shouldUseAdvancedView() { return itemsAtLevel() && itemsAtLevel()->count() > 0; }

void CreatureLevelUpView::itemButtonTapped(Object* sender) {
    if (DialogSupport::tutorialWhileInTutorial() || !GameContextBase::instance().isCurrentBoardHome()) return;
    Ref<Object> item = itemOfButton(sender);
    if (!item) return;
    dismissed(nullptr);
    auto* definition = static_cast<ItemBase*>(item.get());
    performSelector(gameScreen(), "goToMarketWithCategory:subcategory:itemId:",
                    {Value(definition->category()), Value(definition->subcategory()), Value(definition->id())});
}
