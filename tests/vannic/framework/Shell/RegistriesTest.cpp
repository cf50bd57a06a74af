#include <gtest/gtest.h>

#include "tests/test_support/ClassStandIn.h"
#include "base/PAL/ScreenMetrics.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"

namespace {

class MarketScreen : public Object {
    DECLARE_CLASS(MarketScreen, Object)
};

// Stands in for the game controller, "GameController": registered as a screen class too,
// but reached through its own shared instance.
class RegistriesTestController : public Object {
    DECLARE_CLASS(RegistriesTestController, Object)
public:
    static Value shared() {
        static Ref<RegistriesTestController> controller = make<RegistriesTestController>();
        return Value(controller);
    }
};

// A delegate whose launch does nothing, to read the application time.
class PlainDelegate : public AppDelegateBase {
public:
    void markClockInvalid() { setCfAbsoluteTimeRefDateInvalid(true); }
};
}  // namespace

DEFINE_CLASS(MarketScreen)
BEGIN_METHODS(RegistriesTestController)
CLASS_METHOD("instance", &RegistriesTestController::shared)
END_METHODS

namespace {

class RegistriesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        CallCenter::registerViewControllerClass(MarketScreen::staticClassInfo());
        CallCenter::registerViewControllerClass(classStandIn<RegistriesTestController>("GameController"));
    }
};

TEST_F(RegistriesTest, ScreensAreMadeOnceOnFirstRequest) {
    EXPECT_FALSE(CallCenter::currentInstanceOfViewController("MarketScreen"));
    Ref<Object> market = CallCenter::getInstanceOfViewController("MarketScreen");
    ASSERT_TRUE(market);
    EXPECT_STREQ(market->className(), "MarketScreen");
    EXPECT_EQ(CallCenter::getInstanceOfViewController("MarketScreen"), market);
    EXPECT_EQ(CallCenter::currentInstanceOfViewController("MarketScreen"), market);
    EXPECT_EQ(CallCenter::instance().viewControllers()->count(), 1u);

    EXPECT_FALSE(CallCenter::getInstanceOfViewController("NoSuchScreen"));
    EXPECT_FALSE(CallCenter::getInstanceOfViewController(String()));
    EXPECT_EQ(CallCenter::instance().viewControllers()->count(), 1u);
}

TEST_F(RegistriesTest, AScreenAskedForAgainIsWhateverTheRegistryHoldsNow) {
    const String name("MarketScreen");
    Ref<Object> market = CallCenter::getInstanceOfViewController(name);
    ASSERT_TRUE(market);
    EXPECT_EQ(CallCenter::currentInstanceOfViewController(name), market);
    Ref<Object> page = make<MarketScreen>();
    CallCenter::registerViewController(page, "Market page");
    EXPECT_EQ(CallCenter::currentInstanceOfViewController("Market page"), page) << "another name";
    EXPECT_EQ(CallCenter::currentInstanceOfViewController(name), market);
    // Replaced, removed and put back behind the registry's back: each is seen on the next request.
    Ref<Object> replacement = make<MarketScreen>();
    CallCenter::registerViewController(replacement);
    EXPECT_EQ(CallCenter::currentInstanceOfViewController(name), replacement);
    CallCenter::instance().viewControllers()->removeObjectForKey(Value(name));
    EXPECT_FALSE(CallCenter::currentInstanceOfViewController(name));
    CallCenter::instance().viewControllers()->setObject(Value(market), Value(name));
    EXPECT_EQ(CallCenter::currentInstanceOfViewController(name), market);
    CallCenter::instance().viewControllers()->removeAllObjects();
    Ref<Object> fresh = CallCenter::getInstanceOfViewController(name);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, market) << "made anew";
    // A new registry knows nothing of the old one's screens.
    SingletonSlot<CallCenter>::reset();
    EXPECT_FALSE(CallCenter::currentInstanceOfViewController(name));
}

TEST_F(RegistriesTest, TheGameControllerIsItsOwnSharedInstanceAndIsNotKept) {
    Ref<Object> controller = CallCenter::getInstanceOfViewController("GameController");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller.get(), RegistriesTestController::shared().object());
    EXPECT_EQ(CallCenter::instance().viewControllers()->count(), 0u);
}

TEST_F(RegistriesTest, ServicesAreFoundByNameAndReplaced) {
    ClassFactory& factory = ClassFactory::instance();
    EXPECT_FALSE(factory.objectWithName("EnsembleProtocol"));
    Ref<Object> first = make<MarketScreen>();
    Ref<Object> second = make<MarketScreen>();
    factory.setObject(first, "LootManagerProtocol");
    factory.setObject(second, "LootManagerProtocol");
    factory.setObject(nullptr, "TutorialHelper");
    EXPECT_EQ(factory.objectWithName("LootManagerProtocol"), second);
    EXPECT_FALSE(factory.objectWithName("TutorialHelper"));
    // An absent service answers nil, NO or 0 to every query.
    EXPECT_TRUE(performSelector(factory.objectWithName("EnsembleProtocol").get(), "selectCollectibleItem:", {1}).isNil());
}

TEST_F(RegistriesTest, ApplicationTimeCountsFrom1970WhenTheClockWasBelowZero) {
    Ref<PlainDelegate> delegate = make<PlainDelegate>();
    Application::sharedApplication().setDelegate(delegate);
    clock_->set(-5);
    EXPECT_DOUBLE_EQ(AppDelegateBase::absoluteTimeGetCurrent(), -5);
    delegate->markClockInvalid();
    EXPECT_DOUBLE_EQ(AppDelegateBase::absoluteTimeGetCurrent(), -5 + 978307200.0);
    // Another delegate counting from 1970 that goes leaves the shared one's count as it is.
    make<PlainDelegate>()->markClockInvalid();
    EXPECT_DOUBLE_EQ(AppDelegateBase::absoluteTimeGetCurrent(), -5 + 978307200.0);
    // One that is not the shared delegate does not count.
    Ref<PlainDelegate> plain = make<PlainDelegate>();
    Application::sharedApplication().setDelegate(plain);
    EXPECT_DOUBLE_EQ(AppDelegateBase::absoluteTimeGetCurrent(), -5);
    Application::sharedApplication().setDelegate(delegate);
    delegate->markClockInvalid();
    EXPECT_DOUBLE_EQ(AppDelegateBase::absoluteTimeGetCurrent(), -5 + 978307200.0);
}

TEST_F(RegistriesTest, DevicePerformanceRatingIsKeptOnceRatingsArrive) {
    EXPECT_EQ(AppDelegateBase::devicePerformanceRating(), -1);
    EXPECT_TRUE(AppDelegateBase::isHighEndDevice());
    Ref<TestConstants> constants = giveConstants();
    EXPECT_EQ(AppDelegateBase::devicePerformanceRating(), -1);  // no table: asked again next time

    constants->setDevicePerformanceRatings(Dictionary::mutableWith({{"some-other-machine", 3}}));
    constants->setMinHighEndDevicePerformanceRating(100);
    EXPECT_EQ(AppDelegateBase::devicePerformanceRating(), 99);
    EXPECT_FALSE(AppDelegateBase::isHighEndDevice());
    constants->setDevicePerformanceRatings(Dictionary::mutableWith({{ScreenMetrics::platform(), 120}}));
    EXPECT_EQ(AppDelegateBase::devicePerformanceRating(), 99);  // kept

    AppDelegateBase::resetDevicePerformanceRating();
    EXPECT_EQ(AppDelegateBase::devicePerformanceRating(), 120);
    EXPECT_TRUE(AppDelegateBase::isHighEndDevice());
}

}  // namespace
