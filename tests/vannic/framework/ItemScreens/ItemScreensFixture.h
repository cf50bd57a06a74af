#pragma once
// The board tests' game with the item dialogs over their shipped interface files: our own
// texts in a bundle of the test's, a top-level view for the overlays, stand-ins for the
// game screen, the market and the production screen (what they were told), and message
// dialogs that only note which resource they were built for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/test_support/DialogStandIn.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Board/BoardActionsFixture.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/SliderDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"

// What the stand-ins were told, in order, across all of them.
inline std::vector<std::string>& itemScreensCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// The game screen ("GameViewController").
class ItemScreensGameScreen : public Object {
    DECLARE_CLASS(ItemScreensGameScreen, Object)
public:
    void confirmedSellCell(CellBase* cell) {
        itemScreensCalls().push_back(cell ? "sell " + std::to_string(cell->itemId()) + (cell->phantom() ? " phantom" : "")
                                          : std::string("sell nothing"));
        sold.push_back(Ref<CellBase>(cell));
    }
    std::vector<Ref<CellBase>> sold;
};

// The market ("MarketViewController").
class ItemScreensMarket : public Object {
    DECLARE_CLASS(ItemScreensMarket, Object)
public:
    void itemSelected(int32_t itemId, bool fromCustomize) {
        itemScreensCalls().push_back("market " + std::to_string(itemId) + (fromCustomize ? " customized" : ""));
    }
};

// The production screen ("ProductionViewController").
class ItemScreensProduction : public Object {
    DECLARE_CLASS(ItemScreensProduction, Object)
public:
    void setFactoryCell(CellBase* cell) { itemScreensCalls().push_back("production cell " + std::to_string(cell ? cell->x() : -1)); }
};

// A coin package of the store, which the coin-offer dialog offers.
class ItemScreensCoinPack : public ItemBase {
    DECLARE_CLASS(ItemScreensCoinPack, ItemBase)
public:
    bool isCashPackage() const override { return true; }
};

// The coin-offer dialog the dialog manager builds, standing in until the market's exists.
class ItemScreensRedeemDialog : public UIView {
    DECLARE_CLASS(ItemScreensRedeemDialog, UIView)
public:
    static Ref<UIView> viewWithDictionary(const Ref<Dictionary>&) {
        itemScreensCalls().push_back("dialog coins");
        return make<UIView>();
    }
};

namespace {

using Strings = std::vector<std::string>;

class ItemScreensTest : public BoardActionsTest {
protected:
    void SetUp() override {
        BoardActionsTest::SetUp();
        itemScreensCalls().clear();
        config().setC_SCALING_FACTOR(1);
        ASSERT_TRUE(dir_.valid());
        ASSERT_TRUE(Files::createDirectories(dir_ / "res/en.lproj"));
        for (const char* folder : {ITEM_SCREENS_RESOURCES, MARKET_RESOURCES})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::copy_file(entry.path(), dir_ / "res" / entry.path().filename());
        std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/MessageDialogView.nib", dir_ / "res/MessageDialogView.nib");
        std::ofstream(dir_ / "res/en.lproj/Localizable.strings")
            << "\"S_BASE_CURRENCY_SEPARATOR\" = \",\";\n\"S_BASE_CONFIRM_SELL\" = \"Sell for %@ %@?\";\n\"S_CASH\" = \"coins\";\n\"S_BASE_SELL_FOR\" = \"Sell %@\";\n"
               "\"S_BASE_LABEL_XP\" = \"%d XP\";\n\"S_BASE_AVAILABLE_AT_LEVEL\" = \"Level %d\";\n"
               "\"S_BASE_UNLOCK_NOW_FOR_GEMS\" = \"Unlock for %d\";\n"
               "\"S_FERTILIZE_FINISH_ALL_CONTRACTS\" = \"Finish all %d\";\n\"S_FERTILIZE_RECOVER_ALL_CONTRACTS\" = \"Recover all %d\";\n"
               "\"S_FERTILIZE_FINISH_THIS_CONTRACT\" = \"Finish\";\n\"S_FERTILIZE_RECOVER_THIS_CONTRACT\" = \"Recover\";\n"
               "\"S_FERTILIZE_CANCEL_THIS_CONTRACT\" = \"Cancel\";\n\"S_FERTILIZE_CLEAR_THIS_CONTRACT\" = \"Clear\";\n";
        Bundle::setMainBundlePath(dir_ / "res");
        ScreenProfile::setCurrent({Size{320, 480}, 1, UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setOrientationSource([] { return 3LL; });
        XibView::resetNibNameCaches();

        registerClass<XibDialogView>();
        registerClass<XibSliderDialogView>();
        ViewUtilOverlays::resetInstance();
        SingletonSlot<DialogManagerBase>::reset();
        EXPECT_TRUE(registerDialogStandIn(DialogManagerBase::instance(), ItemScreensRedeemDialog::staticClassInfo(), "RedeemDialogView"));
        context().setAppResources(Dictionary::mutableWith(
            {{"dialogInsufficientFP", Value(message("no gems"))},
             {"dialogInsufficientNeighbors", Value(message("no neighbours"))},
             {"dialogInsufficientCash",
              Value(Dictionary::with({{"dialogMessageDictionary", Value(Dictionary::with({{"title", "no coins"}}))}}))}}));
        Ref<ItemScreensCoinPack> pack = make<ItemScreensCoinPack>();
        pack->setId(21000);
        pack->setRewardValue(1000);
        pack->setFavorCost(5);
        context().items()->setObject(Value(pack), Value("21000"));
        window_ = make<UIWindow>(makeRect(0, 0, 480, 320));
        window_->makeKeyAndVisible();
        ViewUtilOverlays::setTopLevelView(window_.get());
        CallCenter::resetInstance();
        CallCenter::registerViewController(gameScreen_, "GameViewController");
        CallCenter::registerViewController(market_, "MarketViewController");
        CallCenter::registerViewController(production_, "ProductionViewController");
    }

    void TearDown() override {
        CallCenter::resetInstance();
        ViewUtilOverlays::resetInstance();
        SingletonSlot<DialogManagerBase>::reset();
        window_ = nullptr;
        XibView::resetNibNameCaches();
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        Bundle::setMainBundlePath("");
        BoardActionsTest::TearDown();
    }

    static Ref<Dictionary> message(const char* title) {
        return Dictionary::with({{"dialogMessageDictionary", Value(Dictionary::with({{"title", title}}))}});
    }
    static void tap(UIButton* button) {
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    // The dialogs of the class on the overlay stack.
    static size_t overlaysOfClass(const char* className) {
        size_t count = 0;
        for (const Ref<UIView>& wrapper : ViewUtilOverlays::instance().overlays())
            for (const Ref<UIView>& view : wrapper->subviews())
                if (view->isKindOfClassNamed(className)) ++count;
        return count;
    }
    size_t eventsOfKind(const std::string& kind) const {
        size_t count = 0;
        for (const std::string& record : records())
            if (record.find("," + kind + ",") != std::string::npos) ++count;
        return count;
    }
    // What the screens asked, then "dialog TITLE" for each message dialog shown since the
    // last call, by its header.
    Strings calls() {
        Strings out = itemScreensCalls();
        for (const Ref<UIView>& wrapper : ViewUtilOverlays::instance().overlays())
            for (const Ref<UIView>& view : wrapper->subviews())
                if (auto* dialog = dynamic_cast<MessageDialogView*>(view.get()); dialog && reported_.insert(dialog).second)
                    out.push_back("dialog " + (dialog->headerLabelView() ? dialog->headerLabelView()->text().str() : std::string("?")));
        return out;
    }

    TempDirectory dir_;
    Ref<UIWindow> window_;
    Ref<ItemScreensGameScreen> gameScreen_ = make<ItemScreensGameScreen>();
    Ref<ItemScreensMarket> market_ = make<ItemScreensMarket>();
    Ref<ItemScreensProduction> production_ = make<ItemScreensProduction>();
    std::set<const UIView*> reported_;
};

}  // namespace
