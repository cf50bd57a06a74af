#pragma once
// The game against the local game server with a platform store that sells the named gem
// packs at those prices (this system's own sells nothing, so the running client never gets
// that far); the game counts as launched once the store is ready for a purchase. The
// dialogs' interface files come with the client's bundle.

#include <string>
#include <utility>
#include <vector>

#include "tests/apps/client/GameAgainstServer.h"
#include "tests/test_support/FakeAppStore.h"
#include "vannic/framework/Store/StoreManager.h"

class ScriptableStoreAgainstServer : public GameAgainstServer {
protected:
    explicit ScriptableStoreAgainstServer(std::vector<std::pair<std::string, double>> sold) : sold_(std::move(sold)) {
        bundlePath_ = LUMORA_BINARY_DIR "/apps/client/resources";
    }
    void beforeLaunch() override {
        SingletonSlot<AppStore>::install(platform_);
        SKPaymentQueue::resetInstance();
        StoreManager::resetInstance();
        for (const auto& [product, price] : sold_) platform_->sell(product, price);
    }
    bool launched() override { return GameAgainstServer::launched() && StoreManager::existing() && StoreManager::existing()->readyForTransaction(); }
    void TearDown() override {
        StoreManager::resetInstance();
        SKPaymentQueue::resetInstance();
        GameAgainstServer::TearDown();
        SingletonSlot<AppStore>::reset();
    }
    Ref<FakeAppStore> platform_ = make<FakeAppStore>();

private:
    std::vector<std::pair<std::string, double>> sold_;
};
