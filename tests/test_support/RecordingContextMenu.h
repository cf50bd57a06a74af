#pragma once
// The board's context menu over the shipped menu file, with a menu view that writes down
// what the controller asks of it: each menu shown (its name, target, parameters and the
// extra items in front of the file's), items hidden and shown again, attributes, titles,
// the tutorial's disabling and enabling, and buttons given a new background.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/GameScreen/ContextMenu.h"

class RecordingContextMenuView : public ContextMenuViewBase {
    DECLARE_CLASS(RecordingContextMenuView, ContextMenuViewBase)
public:
    struct Request {
        enum class Kind { Show, Hide, ShowItem, Attribute, Title, ButtonMask, DisableAll, Enable };
        Kind kind;
        String name;          // the menu, or the item id
        Ref<Object> target;   // Show
        Ref<Dictionary> params;
        Ref<Array> items;     // Show: the extra items in order, filled
        String key;           // Attribute
        Value value;          // Attribute, Title (nil clears)
    };

    // Buttons that note a new background of their item.
    class Button : public UIButton {
    public:
        Button(RecordingContextMenuView& owner, String itemId) : owner_(&owner), itemId_(std::move(itemId)) {}
        void setBackgroundImage(const Ref<UIImage>& image, unsigned state) override {
            UIButton::setBackgroundImage(image, state);
            if (owner_ && image)
                owner_->requests.push_back({Request::Kind::ButtonMask, itemId_, {}, {}, {}, {}, Value(format("%.0fx%.0f", image->size().width, image->size().height))});
        }
        RecordingContextMenuView* owner_;
        String itemId_;
    };

    void init() override {}
    void displayMenuItems(const Ref<Array>& items) override {
        ContextMenu& menu = ContextMenu::menu();
        const Array* fixed = menu.menus() ? menu.menus()->objectForKey(menu.currentMenu()).ptr<Array>() : nullptr;
        const size_t extras = items->count() - (fixed ? fixed->count() : 0);
        Ref<Array> front = extras ? items->subarrayWithRange(0, extras) : Ref<Array>();
        requests.push_back({Request::Kind::Show, menu.currentMenu(), menu.currentTarget(), menu.currentParams(), front, {}, {}});
        shown = items;
    }
    void hideMenuItem(const Ref<Dictionary>& item) override { note(Request::Kind::Hide, item); }
    void showMenuItem(const Ref<Dictionary>& item) override { note(Request::Kind::ShowItem, item); }
    // The controller enables the file's items on every show; only a lone id is the tutorial's.
    void enableMenuItem(const Ref<Dictionary>& item) override {
        if (item && item->count() == 1) note(Request::Kind::Enable, item);
    }
    void disableAllMenuItems() override { requests.push_back({Request::Kind::DisableAll, {}, {}, {}, {}, {}, {}}); }
    void setAttribute(const String& attribute, const Value& value, const String& itemId) override {
        requests.push_back({Request::Kind::Attribute, itemId, {}, {}, {}, attribute, value});
    }
    // An item on show answers its data and a button; others nil.
    Value attribute(const String& attribute, const String& itemId) override {
        if (!shown) return {};
        for (const Value& item : *shown) {
            Dictionary* data = item.ptr<Dictionary>();
            if (!(data->objectForKey("id") == Value(itemId))) continue;
            if (attribute == "itemData") return item;
            if (attribute == "actionButton") return Value(Ref<UIButton>(Ref<Button>::adopt(new Button(*this, itemId))));
        }
        return {};
    }
    void setMenuTitle(const String& title) override {
        requests.push_back({Request::Kind::Title, {}, {}, {}, {}, {}, title.isNil() ? Value() : Value(title)});
    }
    void hide() override { setHidden(true); }
    void show() override { setHidden(false); }

    std::vector<Request> requests;
    Ref<Array> shown;

private:
    // Ids the file does not define in the menu reach the view as nil and change nothing.
    void note(Request::Kind kind, const Ref<Dictionary>& item) {
        if (item) requests.push_back({kind, item->objectForKey("id").stringValue(), {}, {}, {}, {}, {}});
    }
};

// Header-only: the class's reflection is made here rather than by DEFINE_CLASS in a .cpp.
inline const ClassInfo& RecordingContextMenuView::staticClassInfo() {
    static const ClassInfo* info =
        ClassInfoBuilder<RecordingContextMenuView>::build("RecordingContextMenuView", [](ClassInfoBuilder<RecordingContextMenuView>&) {});
    return *info;
}

// The shipped menus with the recording view, in place of the process's context menu.
inline RecordingContextMenuView& installRecordingContextMenu() {
    registerClass<RecordingContextMenuView>();
    std::ifstream in(LUMORA_SOURCE_DIR "/vannic/lumora/GameScreen/resources/contextMenu.json");
    std::stringstream text;
    text << in.rdbuf();
    Ref<Data> data = Data::withString(text.str());
    ContextMenu::FileContents contents = ContextMenu::readMenuFile(data.get());
    contents.viewClass = &RecordingContextMenuView::staticClassInfo();
    SingletonSlot<ContextMenu>::install(make<ContextMenu>(contents));
    return dynamic_cast<RecordingContextMenuView&>(*ContextMenu::menu().menuView());
}

inline RecordingContextMenuView& recordingContextMenu() {
    auto* view = dynamic_cast<RecordingContextMenuView*>(ContextMenu::menu().menuView());
    return view ? *view : installRecordingContextMenu();
}
