#include "vannic/framework/Items/ItemsSupport.h"

#include <charconv>

#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

namespace items_detail {

GameContextBase& context() { return GameContextBase::instance(); }

UserInfoBase* player() { return context().userInfo().get(); }

int64_t playerLevel() {
    UserInfoBase* p = player();
    return p ? p->level() : 0;
}

Value appConstant(std::string_view name) { return context().appConstantForKey(name); }

namespace {
int32_t versionOf(const Ref<Object>& board) { return board ? GameContextServices::instance().boardVersion(*board) : 0; }
}  // namespace

int32_t currentBoardVersion() { return versionOf(context().currentBoard()); }

int32_t homeBoardVersion() { return versionOf(context().board()); }

bool isUserInTutorial() {
    Ref<Object> tutorial = ClassFactory::instance().objectWithName("TutorialHelper");
    return performSelector(tutorial.get(), "isUserInTutorial").boolValue();
}

String localized(const char* key) {
    Ref<Bundle> bundle = currentBundle();
    return bundle ? bundle->localizedStringForKey(String(key), String(""), String()) : String(key);
}

std::string_view decimalKey(int64_t number) {
    thread_local char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
}

}  // namespace items_detail
