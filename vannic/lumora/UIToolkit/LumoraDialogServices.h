#pragma once
// The game's answers to what the toolkit's dialogs ask: sound effects, the board's context
// menu, the current board's picture prefix and version, item thumbnails and cached
// pictures, the experience of a game cell's secondary item, and the widget framework's
// dialog layer for dialogs drawn on the widget tree. Creature pictures keep the toolkit's
// empty answers until they exist.

#include "vannic/framework/UIToolkit/DialogServices.h"

class LumoraDialogServices : public DialogServices {
    DECLARE_CLASS(LumoraDialogServices, DialogServices)
public:
    LumoraDialogServices() = default;

    void playSoundForAction(const String& action) override;
    void hideContextMenu() override;
    void showContextMenu() override;
    void showWidgetDialog(Object* widgetView) override;
    void dismissWidgetDialog(Object* widgetView) override;
    String stringWithBoardPrefix(const String& text) override;
    int boardVersion() override;
    String itemThumbnailImageUrl(const String& fileName) override;
    Ref<UIImage> cachedImage(const String& key) override;
    long long experienceOfCellSecondaryItem(Object* object) override;
};
