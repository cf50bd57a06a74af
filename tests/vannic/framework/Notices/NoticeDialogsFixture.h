#pragma once
// The notice views loaded from their shipped interface files, with a dialog manager that
// records actions, an application that keeps the addresses it is asked to open, and item
// definitions in the game data.

#include <fstream>
#include <string>
#include <vector>

#include "base/platform/app/Application.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Notices/DynamicDialogs.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Notices/NoticeServices.h"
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

// The game's item, as the notices read it: its creature type icons, by name.
class NoticeTestItem : public ItemBase {
    DECLARE_CLASS(NoticeTestItem, ItemBase)
public:
    Ref<Array> icons = Array::with({Value("items/type_icon_fire.png"), Value("items/type_icon_water.png")});
    Ref<Array> typeImages() const { return icons; }
};

// The game screen's row of trait icons, recorded.
class TraitRowRecorder : public NoticeServices {
public:
    size_t views = 0;
    Ref<Array> images;
    void populateTraitViewSequence(const Ref<Array>& traitViews, const Ref<Array>& traitImages) override {
        views = traitViews ? traitViews->count() : 0;
        images = traitImages;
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
        SingletonSlot<NoticeServices>::install(traitRow_);
        context().setItems(Dictionary::mutableDictionary());
    }
    void TearDown() override {
        SingletonSlot<NoticeServices>::reset();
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
        Ref<ItemBase> item = make<NoticeTestItem>();
        item->setId(id);
        item->setName(name);
        item->setFavorCost(favorCost);
        item->setImagePath("fox.png");
        context().items()->setObject(Value(item), std::to_string(id));
        return item;
    }

    Ref<NoticeDialogServices> services_ = make<NoticeDialogServices>();
    Ref<NoticeActionRecorder> recorder_ = make<NoticeActionRecorder>();
    Ref<TraitRowRecorder> traitRow_ = make<TraitRowRecorder>();
};
