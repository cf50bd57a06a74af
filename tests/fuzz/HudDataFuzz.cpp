// Arbitrary JSON as the server's hot tip and quest icons: the hot tip dictionary placed on a
// game screen's banner (any sizes, any texts), and every text of the input read as a quest's
// icon: no crash, and the banner always inside sane bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UI.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
void readIcons(const Value& value, int depth) {
    if (depth > 8) return;
    if (value.isString()) {
        (void)GameViewControllerBase::questIconImageUrl(value.stringValue());
    } else if (const Array* list = value.ptr<Array>()) {
        for (const Value& element : *list) readIcons(element, depth + 1);
    } else if (const Dictionary* map = value.ptr<Dictionary>()) {
        for (const Dictionary::Entry& entry : *map) readIcons(entry.value, depth + 1);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Ref<GameViewControllerBase> screen;
    static const bool ready = [] {
        registerFoundationClasses();
        registerUIClasses();
        registerPALClasses();
        registerShellClasses();
        Log::setSink([](std::string_view) {});
        RootGameContext::setGameContext(make<GameContextBase>());
        Ref<UserInfoBase> player = make<UserInfoBase>();
        player->setAvatar("fox");
        GameContextBase::instance().setUserInfo(player);
        screen = make<GameViewControllerBase>();
        screen->setView(make<UIView>(makeRect(0, 0, 480, 320)).get());
        Ref<UIView> tip = make<UIView>(makeRect(0, 0, 10, 10));
        screen->view()->addSubview(tip.get());
        screen->setHotTipView(tip);
        screen->setHotTipImageView(make<Q7ImageView>());
        return true;
    }();
    (void)ready;
    const Value parsed = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size)));
    readIcons(parsed, 0);
    Ref<Dictionary> tip = parsed.as<Dictionary>();
    GameContextBase::instance().setHotTip(tip ? tip->mutableCopy() : Mutable<Dictionary>());
    screen->refreshHotTip();
    const Rect frame = screen->hotTipView()->frame();
    if (!(frame.size.width > 0 && frame.size.width <= 4096 && frame.size.height > 0 && frame.size.height <= 4096)) std::abort();
    screen->clickOnHotTip();
    screen->closeHotTip();
    return 0;
}
