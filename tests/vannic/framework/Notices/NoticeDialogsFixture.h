#pragma once
// The notice views loaded from their shipped interface files, with a dialog manager that
// records actions, an application that keeps the addresses it is asked to open, and item
// definitions in the game data.

#include <fstream>
#include <string>
#include <vector>

#include "base/platform/app/Application.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Notices/DynamicDialogs.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

// Takes every action the dialogs hand to the dialog manager.
class NoticeActionRecorder : public Object {
    DECLARE_CLASS(NoticeActionRecorder, Object)
public:
    std::vector<std::string> actions;
    bool handleAction(const String& action) {
        actions.push_back(action.str());
        return true;
    }
};

class NoticeDialogServices : public DialogServices {
public:
    int version = 1;
    int boardVersion() override { return version; }
    String stringWithBoardPrefix(const String& text) override { return "winter_" + text.str(); }
};

class NoticeDialogsTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        for (const char* name : {"MandatoryDialogView", "AnnouncementDialogView", "ActiveNoticeItemView", "DailyBonusView",
                                 "DynamicDialogView", "DynamicItemDialogView", "CongratsDialogView", "NewPromoDialogView",
                                 "CreatureSaleDialogView"})
            copy(std::string(NOTICES_RESOURCES) + "/" + name + ".nib", name + std::string(".nib"));
        copy(std::string(UI_TOOLKIT_RESOURCES) + "/TimerView.nib", "TimerView.nib");
        SingletonSlot<Application>::reset();
        SingletonSlot<DialogServices>::install(services_);
        SingletonSlot<DialogManagerBase>::reset();
        DialogManagerBase::instance().setDelegate(recorder_.get());
        context().setItems(Dictionary::mutableDictionary());
    }
    void TearDown() override {
        SingletonSlot<DialogManagerBase>::reset();
        SingletonSlot<DialogServices>::reset();
        SingletonSlot<Application>::reset();
        XibScreenTest::TearDown();
    }

    GameContextBase& context() { return GameContextBase::instance(); }
    void copy(const std::string& from, const std::string& name) {
        std::ifstream in(from);
        ASSERT_TRUE(in.good()) << from;
        std::ofstream(dir_ / ("res/" + name)) << in.rdbuf();
    }
    // A picture of that square size in the bundle.
    void writePicture(const std::string& name, int side) {
        std::vector<uint8_t> rgba(static_cast<size_t>(side * side * 4), 255);
        Ref<UIImage> image = UIImage::imageWithRGBA(side, side, rgba.data());
        ASSERT_TRUE(image && image->writePNG(String(dir_ / ("res/" + name))));
    }
    Ref<ItemBase> addItem(int32_t id, int64_t favorCost, const char* name = "Ember Fox") {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id);
        item->setName(name);
        item->setFavorCost(favorCost);
        item->setImagePath("fox.png");
        context().items()->setObject(Value(item), std::to_string(id));
        return item;
    }

    Ref<NoticeDialogServices> services_ = make<NoticeDialogServices>();
    Ref<NoticeActionRecorder> recorder_ = make<NoticeActionRecorder>();
};
