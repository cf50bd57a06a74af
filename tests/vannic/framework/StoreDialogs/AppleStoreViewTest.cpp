// The premium-currency store dialog over a store manager that sells through a scriptable
// platform store: when it opens, which six products it lists, its poll while the store has
// none, and its purchase from the tap to the answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/platform/foundation/Format.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"

namespace {

class StoreTutorial : public TutorialHelper {
public:
    bool running = false;
    bool isUserInTutorial() override { return running; }
};

class AppleStore : public StoreDialogsTest {
protected:
    void SetUp() override {
        StoreDialogsTest::SetUp();
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        // The message dialog an answer may ask for.
        for (const char* name : {"MessageDialogView.nib", "MessageSuccessDialogView.nib", "MessageFailureDialogView.nib"})
            std::filesystem::copy_file(std::filesystem::path(UI_TOOLKIT_RESOURCES) / name, std::filesystem::path(folder_.path()) / "res" / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
        ConfigManager::instance().setC_USE_QA_IAP(false);
        StoreDialogsTest::TearDown();
    }
    static Ref<StoreProduct> tier(const char* id, int32_t priceTier) {
        Ref<StoreProduct> product = gems(id, priceTier * 100, priceTier - 0.01);
        product->setPriceTier(priceTier);
        return product;
    }
    // The store's table of products in that order, each mapped to "[empty]".
    void table(std::initializer_list<const char*> ids) {
        Ref<Dictionary> info = Dictionary::mutableDictionary();
        for (const char* id : ids) info->setObject(Value("[empty]"), id);
        context().setAppleStoreProductInfo(Mutable<Dictionary>(info));
    }
    static Ref<AppleStoreView> dialog() {
        Ref<AppleStoreView> view = make<AppleStoreView>();
        view->init();
        return view;
    }
    static std::vector<std::string> tiles(const AppleStoreView& view) {
        std::vector<std::string> out;
        for (AppleStoreItemView* tile : {view.itemView1().get(), view.itemView2().get(), view.itemView3().get(), view.itemView4().get(),
                                         view.itemView5().get(), view.itemView6().get()})
            out.push_back(tile->isHidden() ? "-" : tile->product()->productId().str());
        return out;
    }
    std::vector<std::string> tracked() {
        std::vector<std::string> out;
        if (Ref<Array> events = context().changeEvents())
            for (const Value& e : *events)
                if (auto* t = e.ptr<TrackerChangeEvent>()) out.push_back(t->key.str() + "=" + t->value.str());
        return out;
    }

    Ref<StoreTutorial> tutorial_ = make<StoreTutorial>();
};

TEST_F(AppleStore, OpensFromLevelThreeOutsideTheTutorialUnlessTheTestStoreOrUnlockedModeOpenIt) {
    sellAndReady({tier("g.a", 1)});
    table({"g.a"});
    context().setLevelSchedule(Array::with({Value(50), Value(150), Value(400)}));
    const struct {
        bool qa, unlocked, inTutorial;
        int64_t level;
        bool opens;
    } cases[] = {
        {false, false, false, 2, false}, {false, false, false, 3, true}, {false, false, true, 3, false},
        {true, false, true, 1, true},    {false, true, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(format("qa %d unlocked %d tutorial %d level %lld", c.qa, c.unlocked, c.inTutorial, static_cast<long long>(c.level)).str());
        ConfigManager::instance().setC_USE_QA_IAP(c.qa);
        game_->setUnlockedMode(c.unlocked);
        tutorial_->running = c.inTutorial;
        player_->setExperience(c.level == 1 ? 0 : c.level == 2 ? 60 : 160);
        ASSERT_EQ(player_->level(), c.level);
        LogCapture log;
        AppleStoreView::showView();
        const bool shown = std::any_of(log.lines().begin(), log.lines().end(),
                                       [](const std::string& line) { return line.find("dialog: AppleStoreView shown") != std::string::npos; });
        EXPECT_EQ(shown, c.opens);
        auto* open = dynamic_cast<AppleStoreView*>(ViewUtilOverlays::overlayOfClass("AppleStoreView"));
        if (shown && open && !open->alreadyDismissed()) {
            EXPECT_EQ(tiles(*open)[0], "g.a");
            clock_->advance(0.6);
            open->dismissed(nullptr);
        }
        RunLoop::main().runOnce();
    }
}

TEST_F(AppleStore, ListsTheSixLowestTiersOfTheTableAndTracksATableWithoutKeys) {
    sellAndReady({tier("g.7", 7), tier("g.3", 3), tier("g.1", 1), tier("g.5", 5), tier("g.2", 2), tier("g.6", 6), tier("g.4", 4),
                  tier("g.unlisted", 0)});
    table({"g.7", "g.3", "g.1", "g.5", "g.2", "g.6", "g.4", "g.missing"});
    Ref<AppleStoreView> view = dialog();
    view->refresh();
    EXPECT_EQ(tiles(*view), (std::vector<std::string>{"g.1", "g.2", "g.3", "g.4", "g.5", "g.6"}));
    EXPECT_EQ(view->itemView1()->storeView(), view.get());
    EXPECT_TRUE(view->saleTagImageView()->isHidden());
    EXPECT_TRUE(tracked().empty());

    table({"g.2"});
    view->refresh();
    EXPECT_EQ(tiles(*view), (std::vector<std::string>{"g.2", "-", "-", "-", "-", "-"}));

    context().setAppleStoreProductInfo(Mutable<Dictionary>(Dictionary::mutableDictionary()));
    view->refresh();
    EXPECT_EQ(tiles(*view), (std::vector<std::string>{"-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(tracked(), std::vector<std::string>{"AppleStoreView=NoAppleStoreProducts"});
}

// Outside production with the test store on, keys the store does not sell stand in at their
// test price: n / min(n, first) less 0.02, the first key being "x.p100".
TEST_F(AppleStore, TheTestStorePricesUnsoldKeysByTheFirstKeysAmount) {
    ConfigManager::instance().setC_USE_QA_IAP(true);
    ASSERT_TRUE(StoreManager::testStoreEnabled());
    table({"x.p100", "x.p500", "x.p50", "x.pnone"});
    std::map<std::string, double> prices;
    const Ref<Array> list = AppleStoreView::productList();
    for (const Value& v : *list) {
        Ref<StoreProduct> product = v.as<StoreProduct>();
        EXPECT_TRUE(product->qaProduct());
        prices[product->productId().str()] = product->price();
    }
    EXPECT_EQ(prices, (std::map<std::string, double>{{"x.p100", 0.98}, {"x.p500", 4.98}, {"x.p50", 0.98}, {"x.pnone", -0.02}}));
    ConfigManager::instance().setC_USE_QA_IAP(false);
    EXPECT_EQ(AppleStoreView::productList()->count(), 0u) << "without the test store nothing stands in";
}

TEST_F(AppleStore, AnEmptyStoreIsPolledOnceASecondUntilProductsArrive) {
    giveCatalogue({tier("g.a", 1)});
    table({"g.a"});
    Ref<AppleStoreView> view = dialog();
    view->refresh();
    Ref<Timer> poll = view->timer();
    ASSERT_TRUE(poll && poll->isValid());
    EXPECT_EQ(poll->timeInterval(), 1.0);
    clock_->advance(1), RunLoop::main().runOnce();
    EXPECT_TRUE(poll->isValid());
    platform_->sell("g.a", 0.99);
    readyStore();
    clock_->advance(1), RunLoop::main().runOnce();
    EXPECT_FALSE(poll->isValid());
    EXPECT_EQ(tiles(*view)[0], "g.a");
    WeakRef<AppleStoreView> weak(view.get());
    Ref<AppleStoreView> dropped = dialog();
    dropped->refresh();
    WeakRef<AppleStoreView> weakDropped(dropped.get());
    dropped = nullptr;
    EXPECT_FALSE(weakDropped.lock()) << "the poll does not keep the dialog";
}

TEST_F(AppleStore, ABuyWithinHalfASecondIsIgnoredAndALaterOneBuysOneUnitWithTheDialogTold) {
    sellAndReady({tier("g.a", 1)});
    table({"g.a"});
    Ref<AppleStoreView> view = dialog();
    view->refresh();
    view->itemView1()->productClicked();
    EXPECT_TRUE(paid().empty());
    EXPECT_TRUE(storeServices_->processing.empty());
    clock_->advance(0.6);
    view->itemView1()->productClicked();
    EXPECT_EQ(paid(), std::vector<std::string>{"g.a"});
    EXPECT_EQ(platform_->payments()[0]->quantity(), 1);
    EXPECT_TRUE(ViewUtilOverlays::processing());
    EXPECT_EQ(StoreManager::instance().delegate().get(), view.get());

    // The answer: the indicator off, the result's dialog, the notice with dialog and result.
    int posts = 0;
    Ref<Dictionary> result = Dictionary::with({{"success", 1}, {"dialogMessageDictionary", Dictionary::with({{"description", "Thanks!"}})}});
    Ref<Object> listener = make<Object>();
    NotificationCenter::defaultCenter().addObserver(
        listener.get(),
        [&](const Notification& note) { posts += note.object().object() == view.get() && note.userInfo().get() == result.get() ? 1 : 100; },
        AppleStoreView::kPurchaseCompletedNotification);
    view->processTransactionResponse(result);
    NotificationCenter::defaultCenter().removeObserver(listener.get());
    EXPECT_FALSE(ViewUtilOverlays::processing());
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(ViewUtilOverlays::showingOverlay("MessageDialogView")) << "the answer's dialog";
}

// A server's test product is never sent to the real store: refused with one log line and
// the indicator off.
TEST_F(AppleStore, ATestProductWithoutTheTestStoreIsRefusedWithTheIndicatorOff) {
    Ref<StoreProduct> test = tier("g.qa", 1);
    test->setQaProduct(true);
    sellAndReady({test});
    Ref<AppleStoreView> view = dialog();
    clock_->advance(0.6);
    LogCapture log;
    view->buyAppleStoreProduct(test);
    EXPECT_TRUE(paid().empty());
    EXPECT_FALSE(ViewUtilOverlays::processing());
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find("refused the test product g.qa") != std::string::npos; }),
              1);
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
}

}  // namespace
