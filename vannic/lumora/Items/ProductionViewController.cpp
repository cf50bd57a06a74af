#include "vannic/lumora/Items/ProductionViewController.h"

#include <unordered_set>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

DEFINE_CLASS(CreatureFactoryItemView)
DEFINE_CLASS(ProductionViewController)

namespace {
String boardImage(const char* name) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->stringWithBoardPrefix(name) : String(name);
}
}  // namespace

void CreatureFactoryItemView::setupWithObject(ItemBase* item) {
    FactoryItemView::setupWithObject(item);
    if (item && item->maturity() > 0 && harvestTimeLabel()) {
        Ref<Array> texts = item->maturityStrings();
        if (texts && texts->count() >= 2)
            harvestTimeLabel()->setText(format("%@ %@", texts->objectAtIndex(0), texts->objectAtIndex(1)));
    }
    if (costView()) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*costView(), 5);
    if (itemButton()) itemButton()->setBackgroundImage(UIImage::imageNamed(boardImage("farm_item_backgr.png")), UIControl::StateNormal);
    if (incomeImage()) incomeImage()->setImage(UIImage::imageNamed(boardImage("food_small.png")));
}

Ref<MarketItemViewBase> ProductionViewController::itemViewForItem(const Value&) { return dequeue(CreatureFactoryItemView::staticClassInfo()); }

void ProductionViewController::viewWillAppear(bool animated) {
    ProductionViewControllerBase::viewWillAppear(animated);
    if (closeButton_) closeButton_->setImage(UIImage::imageNamed(boardImage("close_button.png")), UIControl::StateNormal);
    if (dialogBackgroundImageView_) dialogBackgroundImageView_->setImage(UIImage::imageNamed(boardImage("dialog_backgr_large.png")));
    if (dialogBevelInsideImageView_)
        dialogBevelInsideImageView_->setImage(UIImage::imageNamed(boardImage("dialog_bevel_inside.png")));
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (seasonalOverlay_) seasonalOverlay_->setHidden(!board || board->boardVersion() != 1);
}

void ProductionViewController::refresh() {
    setCurrentCategory(12);
    setCurrentSubcategory(1);
    ProductionViewControllerBase::refresh();
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    const bool inTutorial = tutorial->isUserInTutorial();
    if (tutorialArrow()) {
        tutorialArrow()->setHidden(!inTutorial);
        if (inTutorial) tutorial->flashArrow(Ref<Object>(tutorialArrow()), 100);
    }
}

bool ProductionViewController::isItemVisible(const ItemBase& item) const {
    if (!item.isCrop()) return false;
    if (TutorialHelper::service()->isUserInTutorial() && !TutorialHelper::service()->canProduceItem(item.id())) return false;
    const ItemBase* factory = factoryCell() ? factoryCell()->itemPointer() : nullptr;
    int32_t link = factory ? factory->unrotatedItemId() : 0;
    // A requirement chain that loops in the data is walked once round.
    std::unordered_set<int32_t> met;
    while (link != 0 && met.insert(link).second) {
        if (item.requirementItemId() == link) return true;
        const ItemBase* next = ItemBase::definitionById(link);
        link = next ? next->requirementItemId() : 0;
    }
    return false;
}
