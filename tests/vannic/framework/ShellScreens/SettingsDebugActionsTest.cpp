#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Content/OfflineCacheManager.h"
#include "vannic/framework/ShellScreens/SettingsViewController.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {

class SettingsDebugActionsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(caches_.valid());
        Files::setCachesDirectory(caches_.path());
        SingletonSlot<OfflineCacheManager>::reset();
        Bundle::setMainBundlePath(UI_TOOLKIT_RESOURCES);
        watch_ = NotificationCenter::defaultCenter().observe(ViewUtilOverlays::kShownNotification, nullptr, [this](const Notification& n) {
            if (Ref<ConfirmDialogView> dialog = n.object().as<ConfirmDialogView>()) asked_.push_back(dialog);
        });
        const OfflineCacheManager& cache = OfflineCacheManager::instance();
        systemData_ = cache.cachePathForSystemData().str();
        userData_ = cache.cachePathForUserData().str();
        for (const std::string& path : {systemData_, systemData_ + ".md5", userData_}) {
            const std::string text = "kept " + path;
            ASSERT_TRUE(Files::writeFileAtomically(path, text.data(), text.size()));
        }
    }
    void TearDown() override {
        watch_ = {};
        ConfigManager::instance().setC_SHOW_EXTRA_SETTINGS(false);
        SingletonSlot<OfflineCacheManager>::reset();
        Files::setCachesDirectory("");
        Bundle::setMainBundlePath("");
        ShellTest::TearDown();
    }
    static std::string contents(const std::string& path) {
        Ref<Data> data = Files::readFile(path);
        return data ? std::string(reinterpret_cast<const char*>(data->bytes()), data->length()) : std::string();
    }

    TempDirectory caches_;
    ObserverToken watch_;
    std::vector<Ref<ConfirmDialogView>> asked_;
    std::string systemData_, userData_;
    Ref<SettingsViewController> page_ = make<SettingsViewController>();
};

TEST_F(SettingsDebugActionsTest, WithoutTheDebugPanelNoActionAsksDeletesOrWrites) {
    for (const char* action : {"resetButton", "deleteOfflineCache", "confirmDeleteOfflineCache", "createCorruptedCache", "playBack"})
        performSelector(page_.get(), action);
    EXPECT_TRUE(asked_.empty());
    for (const std::string& path : {systemData_, systemData_ + ".md5", userData_}) EXPECT_EQ(contents(path), "kept " + path);
}

TEST_F(SettingsDebugActionsTest, LosingDataAsksFirstAndActsOnlyOnTheYes) {
    ConfigManager::instance().setC_SHOW_EXTRA_SETTINGS(true);
    page_->deleteOfflineCache();
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_TRUE(Files::fileExists(userData_) && Files::fileExists(systemData_)) << "nothing before the answer";
    EXPECT_EQ(asked_[0]->confirmCall().target.get(), page_.get());
    EXPECT_EQ(asked_[0]->confirmCall().action, "confirmDeleteOfflineCache");
    asked_[0]->confirmed(nullptr);
    EXPECT_FALSE(Files::fileExists(userData_));
    EXPECT_FALSE(Files::fileExists(systemData_));

    page_->resetButton();
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1]->confirmCall().action, "confirmResetUser");
}

TEST_F(SettingsDebugActionsTest, ACorruptedCacheIsAnArchiveOfGarbageUnderTheOldDigest) {
    ConfigManager::instance().setC_SHOW_EXTRA_SETTINGS(true);
    page_->createCorruptedCache();
    EXPECT_EQ(contents(systemData_ + ".md5"), "kept " + systemData_ + ".md5");
    EXPECT_EQ(contents(userData_), "kept " + userData_);
    Ref<Dictionary> archived = KeyedUnarchiver::unarchiveObjectWithFile(systemData_).as<Dictionary>();
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->count(), 1u);
    EXPECT_EQ(archived->objectForKey("garbage").stringValue(), "garbage");
}

}  // namespace
