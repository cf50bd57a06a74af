#include "base/platform/social/GameKit.h"

DEFINE_CLASS(GKError)
DEFINE_CLASS(GKAchievement)
DEFINE_CLASS(GameKit)
DEFINE_CLASS(UnavailableGameKit)

GameKit& GameKit::instance() {
    static const bool defaultSet = [] {
        SingletonSlot<GameKit>::setFactory([] { return Ref<GameKit>(make<UnavailableGameKit>()); });
        return true;
    }();
    (void)defaultSet;
    return SingletonSlot<GameKit>::instance();
}

void UnavailableGameKit::loadAchievements(std::function<void(const Ref<Array>&, const Ref<GKError>&)> completion) {
    if (completion) completion(nullptr, make<GKError>(-1, String("Game Center is not available on this system")));
}
