#include "vannic/lumora/UIToolkit/LumoraDialogServices.h"

#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Widgets/wrappers/GLViewManagerHelper.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/Widgets/LumoraUILayer.h"

DEFINE_CLASS(LumoraDialogServices)

void LumoraDialogServices::playSoundForAction(const String& action) { SoundEffect::playForAction(action); }

void LumoraDialogServices::hideContextMenu() { ContextMenu::menu().hideMenu(); }

void LumoraDialogServices::showContextMenu() { ContextMenu::menu().showMenu(); }

void LumoraDialogServices::showWidgetDialog(Object* widgetView) {
    // A dialog may come before the first frame made the widget tree.
    LumoraUILayer::shareRootView();
    GLViewManagerHelper::showDialog(dynamic_cast<GLView*>(widgetView));
}

void LumoraDialogServices::dismissWidgetDialog(Object* widgetView) {
    GLViewManagerHelper::dismissDialog(dynamic_cast<GLView*>(widgetView));
}

String LumoraDialogServices::stringWithBoardPrefix(const String& text) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->stringWithBoardPrefix(text) : text;
}

int LumoraDialogServices::boardVersion() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 1;
}

String LumoraDialogServices::itemThumbnailImageUrl(const String& fileName) {
    return ImageUtil::itemThumbnailImageUrlWithFileName(fileName);
}

Ref<UIImage> LumoraDialogServices::cachedImage(const String& key) { return ImageUtil::getCachedImageForKey(key); }

// Only a cell of exactly the game's cell class: its subclasses sell without experience.
long long LumoraDialogServices::experienceOfCellSecondaryItem(Object* object) {
    if (!object || &object->classInfo() != &Cell::staticClassInfo()) return 0;
    Ref<ItemBase> item = static_cast<Cell*>(object)->secondaryItem();
    return item ? item->experience() : 0;
}
