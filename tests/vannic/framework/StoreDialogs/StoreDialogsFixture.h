#pragma once
// The purchase dialogs with their shipped interface files and texts, over a store manager
// that sells through a scriptable platform store: a root view for overlays, the dialog
// manager with the shortage dialogs' maker, and the game's constants.

#include <filesystem>
#include <fstream>
#include <string>

#include "base/PAL/AppGameConstants.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/Store/StoreFixture.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

class StoreDialogsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        const std::filesystem::path res = folder_ / "res";
        // The application's own resources (texts, signing keys) beside the interface files.
        std::filesystem::copy(LUMORA_SOURCE_DIR "/base/PAL/resources", res, std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::directory_iterator(STORE_DIALOGS_RESOURCES))
            std::filesystem::copy_file(entry.path(), res / entry.path().filename());
        std::filesystem::copy_file(std::filesystem::path(UI_TOOLKIT_RESOURCES) / "TimerView.nib", res / "TimerView.nib");
        Bundle::setMainBundlePath(res.string());
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        game_ = make<AppGameConstants>();
        context().setAppConstants(game_);
        ViewUtilOverlays::resetInstance();
        root_ = make<UIView>(makeRect(0, 0, 480, 320));
        ViewUtilOverlays::setTopLevelView(root_.get());
        SingletonSlot<DialogManagerBase>::reset();
        registerStoreDialogsWithDialogManager(DialogManagerBase::instance());
        NotificationCenter::defaultCenter().addObserver(
            observer_.get(), [this](const Notification&) { ++processedPosts_; }, InsufficientGoldDialogView::kProcessedNotification);
    }
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(observer_.get());
        SingletonSlot<DialogManagerBase>::reset();
        ViewUtilOverlays::resetInstance();
        StoreTest::TearDown();
    }

    // A premium-currency record of the catalogue giving that amount.
    static Ref<StoreProduct> gems(const char* id, int32_t amount, double price, double discount = 0) {
        Ref<StoreProduct> product = record(id, price, discount);
        product->setAmount(amount);
        return product;
    }
    // The catalogue of those records, each sold by the platform store at its base price.
    StoreManager& sellAndReady(std::initializer_list<Ref<StoreProduct>> records) {
        giveCatalogue(records);
        for (const Ref<StoreProduct>& r : records) platform_->sell(r->productId(), r->basePrice());
        return readyStore();
    }
    // Four packs of 50, 100, 250 and 500 gems.
    StoreManager& fourPacks() {
        return sellAndReady({gems("g.p50", 50, 0.99), gems("g.p100", 100, 1.99), gems("g.p250", 250, 4.99), gems("g.p500", 500, 9.99)});
    }
    // A one-pixel picture of that name in the bundle, for the dialogs that load it by name.
    void picture(const std::string& name) {
        const uint8_t rgba[4] = {200, 40, 40, 255};
        ASSERT_TRUE(UIImage::imageWithRGBA(1, 1, rgba)->writePNG(String((std::filesystem::path(folder_ / "res") / name).string())));
    }
    std::vector<std::string> paid() const {
        std::vector<std::string> out;
        for (const Ref<SKPayment>& payment : platform_->payments()) out.push_back(payment->productIdentifier().str());
        return out;
    }
    static std::vector<int32_t> amounts(const Ref<Array>& products) {
        std::vector<int32_t> out;
        if (products)
            for (const Value& v : *products) out.push_back(StoreOffers::product(v)->amount());
        return out;
    }

    Ref<AppGameConstants> game_;
    Ref<UIView> root_;
    Ref<Object> observer_ = make<Object>();
    int processedPosts_ = 0;
};
