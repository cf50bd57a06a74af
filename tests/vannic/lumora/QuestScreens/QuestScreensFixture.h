#pragma once
// The quest screens over a fresh quest game: their interface files and texts in a bundle of
// the test's own, the two pages known to CallCenter, a root controller that records its
// page jumps, a switchable tutorial, and a fresh menu assistant.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Quests/QuestsFixture.h"
#include "vannic/framework/QuestScreens/QuestScreens.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"

// Stands in for the root controller: each jump as "page animation".
class QuestScreensRoot : public Object {
    DECLARE_CLASS(QuestScreensRoot, Object)
public:
    std::vector<std::string> jumps;
    void jumpToPageNamed(const String& page, int animation) { jumps.push_back(page.str() + " " + std::to_string(animation)); }
};

class QuestScreensTutorial : public TutorialHelper {
public:
    bool inTutorial = false;
    bool questMode = false;
    int tutorialQuestTaps = 0;
    bool isUserInTutorial() override { return inTutorial; }
    bool isTutorialQuestMode() override { return questMode; }
    void tappedOnTutorialQuest() override { ++tutorialQuestTaps; }
};

class QuestScreensTest : public QuestsTest {
protected:
    void SetUp() override {
        QuestsTest::SetUp();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        ASSERT_TRUE(bundle_.valid());
        ASSERT_TRUE(Files::createDirectories(bundle_ / "res/en.lproj"));
        for (const auto& entry : std::filesystem::directory_iterator(QUEST_SCREENS_RESOURCES))
            std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()));
        std::ofstream(bundle_ / "res/en.lproj/Localizable.strings")
            << "\"S_BASE_SEC\" = \"sec\";\n\"S_BASE_SECS\" = \"secs\";\n\"S_BASE_MINS\" = \"mins\";\n"
               "\"S_BASE_HOURS\" = \"hours\";\n\"S_BASE_DAYS\" = \"days\";\n\"S_QUEST_MENU_HEADER\" = \"Quests (%d)\";\n"
               "\"S_BASE_LABEL_PLUS_OBJ\" = \"+%@\";\n\"S_BASE_LABEL_PLUS_INT\" = \"+%d\";\n"
               "\"S_BASE_QUEST_REWARD\" = \"Reward:\";\n\"S_FAVOR_POINTS\" = \"gems\";\n\"S_BASE_CURRENCY_SEPARATOR\" = \",\";\n";
        // Bubbles told apart by size: empty 20, fill 22, glow 30 pixels wide.
        writePicture("progress_bubble_empty.png", 20);
        writePicture("progress_bubble_fill.png", 22);
        writePicture("progress_bubble_glow.png", 30);
        Bundle::setMainBundlePath(bundle_ / "res");
        UIImage::clearCache();
        CallCenter::registerViewControllerClass(QuestMenuViewController::staticClassInfo());
        CallCenter::registerViewControllerClass(QuestPartViewController::staticClassInfo());
        CallCenter::registerViewController(root_, "MasterViewController");
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        QuestMenuViewController::setAssistant(nullptr);
        QuestPartRowView::resetRememberedGoButtonFrame();
    }
    void TearDown() override {
        QuestMenuViewController::setAssistant(nullptr);
        Bundle::setMainBundlePath("");
        UIImage::clearCache();
        QuestsTest::TearDown();
    }
    // The log-in, then the quest manager's notifications flow (the game lets them go once
    // its start is done).
    void startGame() {
        logIn();
        manager().setBlockNotifications(false);
    }
    void writePicture(const std::string& name, int width) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * 4 * 4, 200);
        ASSERT_TRUE(UIImage::imageWithRGBA(width, 4, pixels.data())->writePNG(bundle_ / ("res/" + name)));
    }
    Ref<QuestPartViewController> partPage() {
        return cast<QuestPartViewController>(CallCenter::getInstanceOfViewController("QuestPartViewController"));
    }
    Ref<QuestMenuViewController> menuPage() {
        return cast<QuestMenuViewController>(CallCenter::getInstanceOfViewController("QuestMenuViewController"));
    }

    TempDirectory bundle_;
    Ref<QuestScreensRoot> root_ = make<QuestScreensRoot>();
    Ref<QuestScreensTutorial> tutorial_ = make<QuestScreensTutorial>();
};
