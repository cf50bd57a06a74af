// Promotion records: what a tap does, which address is pinged and for how long, and when
// the pictures an ad needs are on the device.

#include <string>
#include <vector>

#include "tests/vannic/framework/Promotions/PromotionsFixture.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {

using PromotionAdsTest = PromotionsTest;

// Vetoes every transfer and keeps what would have been fetched.
class PromotionDownloadWitness : public Object, public DownloadControlDelegate {
public:
    std::vector<std::string> asked;
    bool shouldSkipDownloadingFile(const String& url, const String&, int32_t) override {
        asked.push_back(url.str());
        return true;
    }
};

TEST(PromotionEngagementUrl, TheLocationJoinsTheQueryOrStartsOne) {
    struct Case {
        const char* url;
        const char* location;
        const char* expected;
    } const cases[] = {
        {"https://ads.invalid/ping", "x", "https://ads.invalid/ping?location=x"},
        {"https://ads.invalid/ping?c=1", "x", "https://ads.invalid/ping?c=1&location=x"},
        {"https://ads.invalid/ping?c=1", "", "https://ads.invalid/ping?c=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecutablePromotionAd::engagementUrlWithLocation(c.url, c.location).str(), c.expected) << c.url;
}

TEST_F(PromotionAdsTest, TheTimeOutIsTheServerConstantWhenAboveZeroElseOneSecond) {
    const std::pair<float, double> cases[] = {{2.5f, 2.5}, {0.0f, 1.0}, {-3.0f, 1.0}};
    for (auto [constant, expected] : cases) {
        constants_->setAdEngagementCallTimeoutInSeconds(constant);
        EXPECT_DOUBLE_EQ(ExecutablePromotionAd::engagementTimeout(), expected) << constant;
    }
    context().setAppConstants(nullptr);
    EXPECT_DOUBLE_EQ(ExecutablePromotionAd::engagementTimeout(), 1.0);
}

TEST_F(PromotionAdsTest, OnlyAWellFormedHandlerTheSystemCanOpenIsInstalled) {
    app().setCanOpenURLs(true);
    struct Case {
        const char* handler;
        bool launchable;
    } const cases[] = {
        {"otherapp://open", true}, {"", false}, {"no scheme", false}, {"://x", false},
        {"1app://x", false}, {"other app://x", false}, {"otherapp:", false},
    };
    for (const Case& c : cases) {
        Ref<PromotionAdMenuItem> ad = make<PromotionAdMenuItem>();
        ad->setAppHandler(c.handler);
        EXPECT_EQ(ad->launchable(), c.launchable) << c.handler;
    }
    app().setCanOpenURLs(false);
    Ref<PromotionAdMenuItem> ad = make<PromotionAdMenuItem>();
    ad->setAppHandler("otherapp://open");
    EXPECT_FALSE(ad->launchable());
}

TEST_F(PromotionAdsTest, AnInstalledAppIsPingedThenOpened) {
    app().setCanOpenURLs(true);
    Ref<PromotionAdMenuItem> ad = parse<PromotionAdMenuItem>(
        (R"({"type":"PromotionAdMenuItem","appHandler":"otherapp://open","appleAppId":77,"engagementUrl":")" +
         serverUrl("/engage?c=1") + R"("})").c_str());
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->appId(), 77);
    ad->executeTouchActionFromLocation("bar");
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(server_.requests()[0].target, "/engage?c=1&location=bar");
    EXPECT_EQ(opened(), std::vector<std::string>{"otherapp://open"});
}

TEST_F(PromotionAdsTest, AnythingButAWebAddressIsNeverPinged) {
    app().setCanOpenURLs(true);
    for (const char* engagement : {"", "file:///etc/passwd", "otherapp://ping", "javascript:alert(1)"}) {
        Ref<PromotionAdSocialRow> ad = make<PromotionAdSocialRow>();
        ad->setAppHandler("otherapp://open");
        ad->setEngagementUrl(engagement);
        ad->executeTouchAction();
    }
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_EQ(opened().size(), 4u);
}

TEST_F(PromotionAdsTest, AnAppNotInstalledGoesToItsInstallAddress) {
    Ref<PromotionAdMenuItem> ad = make<PromotionAdMenuItem>();
    ad->setAppHandler("otherapp://open");
    ad->setAppleAppId(0);
    ad->setInstallUrl("https://store.invalid/app");
    ad->setEngagementUrl(serverUrl("/engage").c_str());
    ViewUtilOverlays::instance().setDontShowDialogsUntil(1e12);
    ad->executeTouchAction();
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.invalid/app"});
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_EQ(ViewUtilOverlays::instance().dontShowDialogsUntil(), 0) << "queued dialogs may show again at once";
}

TEST_F(PromotionAdsTest, TheSocialRowOffersPlayOnlyForAnInstalledApp) {
    Ref<PromotionAdSocialRow> ad = make<PromotionAdSocialRow>();
    ad->setAppHandler("otherapp://open");
    ad->setPlayButtonText("Play");
    ad->setInstallButtonText("Get");
    EXPECT_EQ(ad->actionButtonText().str(), "Get");
    app().setCanOpenURLs(true);
    EXPECT_EQ(ad->actionButtonText().str(), "Play");
}

TEST_F(PromotionAdsTest, ADialogIsReadyWhenBothPicturesAreCachedAndAsksForTheMissingOnes) {
    Ref<PromotionAdDialog> empty = make<PromotionAdDialog>();
    Ref<PromotionDownloadWitness> witness = make<PromotionDownloadWitness>();
    downloads().addDownloadControlDelegate(witness.get());
    EXPECT_TRUE(empty->isReady());

    Ref<PromotionAdDialog> ad = parse<PromotionAdDialog>(
        R"({"type":"PromotionAdDialog","backgroundImageUrl":"https://cdn.invalid/ad_bg.png","closeButtonImageUrl":"https://cdn.invalid/ad_x.png"})");
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->isReady());
    RunLoop::main().runOnce();
    EXPECT_EQ(witness->asked, (std::vector<std::string>{"https://cdn.invalid/ad_bg.png", "https://cdn.invalid/ad_x.png"}));
    downloads().removeDownloadControlDelegate(witness.get());
    cache("ad_bg.png");
    cache("ad_x.png");
    EXPECT_TRUE(ad->isReady());
}

TEST_F(PromotionAdsTest, ABillboardWithItsTexturesButNotItsDialogIsNotReadyAndLoadsTheDialog) {
    cache("board_ad.png");
    cache("board_frame.png");
    Ref<PromotionAdBillboard> billboard = parse<PromotionAdBillboard>(
        R"({"type":"PromotionAdBillboard","billboardAdTexture":"board_ad.png","billboardFrameTexture":"board_frame.png",
            "adDialog":{"type":"PromotionAdDialog","backgroundImageUrl":"https://cdn.invalid/board_dialog.png"}})");
    ASSERT_TRUE(billboard);
    ASSERT_TRUE(billboard->adDialog());
    Ref<PromotionDownloadWitness> witness = make<PromotionDownloadWitness>();
    downloads().addDownloadControlDelegate(witness.get());
    EXPECT_FALSE(billboard->isReady());
    RunLoop::main().runOnce();
    downloads().removeDownloadControlDelegate(witness.get());
    EXPECT_EQ(witness->asked, std::vector<std::string>{"https://cdn.invalid/board_dialog.png"});
    cache("board_dialog.png");
    EXPECT_TRUE(billboard->isReady());
}

TEST_F(PromotionAdsTest, ACrossPromotionItemOfAnAbsentAppHandsItsActionOn) {
    Ref<CrossPromotionItem> item = parse<CrossPromotionItem>(
        R"({"type":"CrossPromotionItem","appId":5,"appHandler":"otherapp://open","action":"goToAppleAppId:5,https://store.invalid/five,"})");
    ASSERT_TRUE(item);
    item->executeTouchAction();
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.invalid/five"});
    app().setCanOpenURLs(true);
    item->executeTouchAction();
    EXPECT_EQ(opened().back(), "otherapp://open");
}

TEST_F(PromotionAdsTest, AnOfferOpensItsAppsStorePageAndANegativeIdOpensNothing) {
    Ref<OfferItem> offer = make<OfferItem>();
    offer->setAppId(4242);
    offer->getOffer();
    offer->setAppId(-1);
    offer->getOffer();
    EXPECT_EQ(opened(), std::vector<std::string>{"https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=4242&mt=8"});
}

}  // namespace
