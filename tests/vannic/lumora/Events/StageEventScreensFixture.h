#pragma once
// The stage event's screens over the stage-event fixture: the game's manager installed as
// "StageEventProtocol", the screens' interface files, pictures and the application's texts
// in a bundle of the test's own, and the dialogs on show found by class.

#include <filesystem>
#include <fstream>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/UserDefaults.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Events/StageEventsFixture.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Events/LumoraStageEventManager.h"

class StageEventScreensTest : public StageEventsTest {
protected:
    void SetUp() override {
        StageEventsTest::SetUp();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        ASSERT_TRUE(bundle_.valid());
        ASSERT_TRUE(Files::createDirectories(bundle_ / "res/en.lproj"));
        for (const char* folder : {EVENT_RESOURCES, UI_TOOLKIT_RESOURCES})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()),
                                           std::filesystem::copy_options::skip_existing);
        writeStrings("");
        Bundle::setMainBundlePath(bundle_ / "res");
        UIImage::clearCache();
        LumoraStageEventManager::resetInstance();
        ClassFactory::instance().setObject(Ref<Object>(&game()), "StageEventProtocol");
        LumoraStageEventManager::setBannerFlag(false);
    }
    void TearDown() override {
        ViewUtilOverlays::dismissAllNonSliderDialogs();
        LumoraStageEventManager::setBannerFlag(false);
        LumoraStageEventManager::resetInstance();
        Bundle::setMainBundlePath("");
        UIImage::clearCache();
        StageEventsTest::TearDown();
    }
    LumoraStageEventManager& game() { return LumoraStageEventManager::instance(); }

    // The application's texts, and any lines given after them (a later line wins).
    void writeStrings(const std::string& more) {
        std::filesystem::copy_file(APP_STRINGS_FILE, bundle_ / "res/en.lproj/Localizable.strings",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(bundle_ / "res/en.lproj/Localizable.strings", std::ios::app) << "\n" << more;
        Bundle::setMainBundlePath("");
        Bundle::setMainBundlePath(bundle_ / "res");
    }
    // An item added to the game's items from its JSON members.
    void addItem(int id, const std::string& members) {
        Ref<Dictionary> item = JsonParser::parseWithString("{" + itemJson(id, members) + "}").as<Dictionary>();
        ASSERT_TRUE(item);
        Ref<Dictionary> items = context().items() ? context().items()->mutableCopy() : Dictionary::mutableDictionary();
        for (const auto& entry : *item) items->setObject(entry.value, entry.key);
        context().setItems(items);
    }
    template <class T>
    Ref<T> shown() {
        return cast<T>(Ref<UIView>(ViewUtilOverlays::overlayOfClass(T::staticClassInfo().name())));
    }
    // The main loop run on the test's clock for the seconds.
    void runFor(double seconds) { RunLoop::main().runUntilDate(clock_->now() + seconds); }

    TempDirectory bundle_;
};
