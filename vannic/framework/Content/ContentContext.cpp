#include "vannic/framework/Content/ContentContext.h"

#include "vannic/framework/Shell/GameContextBase.h"

namespace ContentContext {

RootGameContext* root() { return SingletonSlot<RootGameContext>::existing(); }

GameContextBase* game() { return dynamic_cast<GameContextBase*>(root()); }

UserInfoBase* player() {
    GameContextBase* context = game();
    return context ? context->userInfo().get() : nullptr;
}

String contentVersion() {
    RootGameContext* context = root();
    return context ? context->contentCdnVersion() : String();
}

Value appConstant(std::string_view name) {
    GameContextBase* context = game();
    return context ? context->appConstantForKey(name) : Value();
}

}  // namespace ContentContext
