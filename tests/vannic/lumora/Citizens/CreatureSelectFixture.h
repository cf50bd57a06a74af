#pragma once
// The game's object graph with a small creature board, its texts and the interface files of
// the creature pickers, the rename dialog and the toolkit in a bundle of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParserYajl.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Shell/GameGraphFixture.h"
#include "base/platform/ui/UIWindow.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Shell/GameContext.h"

class CreatureSelectFixture : public GameGraphTest {
protected:
    void SetUp() override {
        GameGraphTest::SetUp();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        ASSERT_TRUE(bundle_.valid());
        ASSERT_TRUE(Files::createDirectories(bundle_ / "res/en.lproj"));
        for (const char* folder : {GAME_CITIZEN_RESOURCES, GAME_COMBAT_RESOURCES, UI_TOOLKIT_RESOURCES})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()),
                                           std::filesystem::copy_options::skip_existing);
        std::filesystem::copy_file(APP_STRINGS_FILE, bundle_ / "res/en.lproj/Localizable.strings");
        Bundle::setMainBundlePath(bundle_ / "res");
        UIImage::clearCache();
        XibView::resetNibNameCaches();
        ViewUtilOverlays::resetInstance();
        window_ = make<UIWindow>(Rect{{0, 0}, {1024, 768}});
        window_->makeKeyAndVisible();
        ViewUtilOverlays::setTopLevelView(window_.get());
        SingletonSlot<CallCenter>::reset();
    }
    void TearDown() override {
        ViewUtilOverlays::dismissAllNonSliderDialogs();
        SingletonSlot<CallCenter>::reset();
        ViewUtilOverlays::resetInstance();
        window_ = nullptr;
        XibView::resetNibNameCaches();
        Bundle::setMainBundlePath("");
        UIImage::clearCache();
        GameGraphTest::TearDown();
    }

    // The world: its constants' members, items and the board's cells, creatures and stored ones.
    void load(const std::string& constants, const std::string& items, const std::string& cells, const std::string& citizens,
              const std::string& stored = "[]") {
        const std::string world = R"({"userInfo": {"type": "UserInfo", "id": 12345, "cash": 1000, "level": 10},
            "appConstants": {"type": "AppConstants", "numberOfFeedingPerLevel": 4)" +
                                  (constants.empty() ? "" : ", " + constants) + R"(}, "items": {)" + items +
                                  R"(}, "board": {"type": "Board", "boardVersion": 1, "width": 2400, "height": 2400,
            "serializedCells": ")" + cells + R"(", "serializedCitizens": ")" + citizens +
                                  R"(", "serializedStoredCitizens": ")" + stored + R"("}})";
        Ref<Dictionary> data = JsonParser::parseWithString(world).as<Dictionary>();
        ASSERT_TRUE(data) << world;
        GameContext::instance().update(data);
        board_ = cast<Board>(BoardBase::ownBoard());
        ASSERT_TRUE(board_);
        board_->populateCellsWithCitizens();
    }
    Ref<Citizen> citizen(int32_t id) const { return cast<Citizen>(board_->findCitizen(id)); }
    template <class Event>
    static size_t recorded() {
        size_t n = 0;
        if (Ref<Array> events = GameContext::instance().changeEvents())
            for (const Value& event : *events) n += event.as<Event>() ? 1 : 0;
        return n;
    }

    // The first view of the class in the window, depth first.
    template <class View>
    static View* find(UIView* root) {
        if (auto* found = dynamic_cast<View*>(root)) return found;
        for (const Ref<UIView>& child : root ? root->subviews() : std::vector<Ref<UIView>>())
            if (View* found = find<View>(child.get())) return found;
        return nullptr;
    }

    TempDirectory bundle_;
    Ref<UIWindow> window_;
    Ref<Board> board_;
};
