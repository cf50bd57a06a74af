#pragma once
// What dialogs told their delegates and the game: delegates answering all, one or none
// of the delegate operations, and the game's services recording sounds, the context menu
// and the widget framework's dialog layer.

#include <string>
#include <vector>

#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

class DialogRecordingDelegate : public Object {
    DECLARE_CLASS(DialogRecordingDelegate, Object)
public:
    void dialogDidClose(Object*) { heard.push_back("close"); }
    void dialogWasAccepted(Object*) { heard.push_back("accepted"); }
    void dialogDidCloseWithInfo(const Value& info) { heard.push_back("info:" + info.string().str()); }
    std::vector<std::string> heard;
};

class DialogCloseOnlyDelegate : public Object {
    DECLARE_CLASS(DialogCloseOnlyDelegate, Object)
public:
    void dialogDidClose(Object*) { heard.push_back("close"); }
    std::vector<std::string> heard;
};

class DialogSilentDelegate : public Object {
    DECLARE_CLASS(DialogSilentDelegate, Object)
};

class DialogRecordingServices : public DialogServices {
    DECLARE_CLASS(DialogRecordingServices, DialogServices)
public:
    void playSoundForAction(const String& action) override { sounds.push_back(action.str()); }
    void hideContextMenu() override { menu.push_back("hide"); }
    void showContextMenu() override { menu.push_back("show"); }
    void showWidgetDialog(Object*) override { ++widgetShows; }
    void dismissWidgetDialog(Object*) override { ++widgetDismissals; }
    String stringWithBoardPrefix(const String& text) override { return "winter_" + text.str(); }
    int boardVersion() override { return version; }
    String itemThumbnailImageUrl(const String& fileName) override { return "http://cdn.test/items/" + fileName.str(); }
    Ref<UIImage> cachedImage(const String& key) override { return key == cachedKey ? cached : nullptr; }
    String citizenThumbnailImagePath(long long citizenId) override { return citizenId == 7 ? "dragon-2.png" : ""; }
    long long experienceOfCellSecondaryItem(Object* object) override { return object && object == cell ? cellExperience : 0; }

    std::vector<std::string> sounds, menu;
    int widgetShows = 0, widgetDismissals = 0, version = 1;
    String cachedKey;
    Ref<UIImage> cached;
    Object* cell = nullptr;
    long long cellExperience = 0;
};
