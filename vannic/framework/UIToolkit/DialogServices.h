#pragma once
// What the toolkit's dialogs ask of the parts above it: sounds, the board's context menu,
// the widget framework's dialog layer, the current board's picture prefix and version,
// content addresses and cached pictures, creature pictures and the experience a cell's
// secondary item gives. The game installs its answers at start-up; until then (and for
// parts not built yet) the answers are silence, nothing shown, the text unchanged, board
// version 1, no picture and no experience. Main thread only.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class UIImage;

class DialogServices : public Object {
    DECLARE_CLASS(DialogServices, Object)
    DECLARE_SINGLETON(DialogServices)
public:
    DialogServices() = default;

    virtual void playSoundForAction(const String& action) {}
    virtual void hideContextMenu() {}
    virtual void showContextMenu() {}
    // The widget framework's view of a dialog (a dialog's glView outlet).
    virtual void showWidgetDialog(Object* widgetView) {}
    virtual void dismissWidgetDialog(Object* widgetView) {}

    virtual String stringWithBoardPrefix(const String& text) { return text; }
    virtual int boardVersion() { return 1; }

    virtual String itemThumbnailImageUrl(const String& fileName) { return fileName; }
    virtual Ref<UIImage> cachedImage(const String& key);
    virtual String citizenThumbnailImagePath(long long citizenId) { return {}; }
    // The experience of the secondary item of an object that is exactly a game cell; 0
    // for anything else.
    virtual long long experienceOfCellSecondaryItem(Object* object) { return 0; }
};

namespace DialogSupport {
// The shared dialog manager's handling of an action string.
void handleAction(const String& action);
// The tutorial service ("TutorialHelper") when the player is in the tutorial, else nil.
Ref<Object> tutorialWhileInTutorial();
// The game clock in fractional seconds.
double now();
// The text of the key in the current language bundle (the bundle's answer for a key it
// lacks).
String localizedText(const String& key);
// The same from the application's main bundle.
String mainBundleText(const String& key);
// The server constants' guide character and the address of its pop-up picture; empty
// before the first game data.
String gameGuide();
String guideImagePath();
// The content address of a guide character's pop-up picture.
String guidePopupImageUrl(const String& guideName);
// The resource picture of that name, read without the image cache; nil for an empty name.
Ref<UIImage> resourceImage(const String& name);
}  // namespace DialogSupport
