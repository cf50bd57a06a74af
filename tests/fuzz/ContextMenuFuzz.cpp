// Arbitrary menu files through the context menu's reader, each item of each menu filled by
// the value rules for a set of parameters and then performed on a receiver: no crash, every
// filled item keeps its id as written, "params" always becomes a list, and the receiver is
// only ever called with arguments of its operations' kinds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"

namespace {

class FuzzReceiver : public Object {
    DECLARE_CLASS(FuzzReceiver, Object)
public:
    void takeCell(CellBase* cell) {
        if (cell && !dynamic_cast<CellBase*>(static_cast<Object*>(cell))) std::abort();
    }
    void takeCount(int) {}
    void takeWord(const String& word) {}
    void ping() {}
};

}  // namespace

BEGIN_METHODS(FuzzReceiver)
METHOD("takeCell:", &FuzzReceiver::takeCell)
METHOD("takeCount:", &FuzzReceiver::takeCount)
METHOD("takeWord:", &FuzzReceiver::takeWord)
METHOD("ping", &FuzzReceiver::ping)
END_METHODS

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::setSink([](std::string_view) {});
        Unanswered::setListener([](const Unanswered::Call&) {});
        return true;
    }();
    (void)quiet;
    Ref<Data> content = Data::withBytes(data, size);
    const ContextMenu::FileContents contents = ContextMenu::readMenuFile(content.get());
    if (!contents.menus) return 0;
    Ref<FuzzReceiver> receiver = make<FuzzReceiver>();
    const Ref<Dictionary> params = Dictionary::with({{"cell", Value(make<CellBase>())}, {"count", Value(3)}, {"word", "w"}});
    for (const auto& menu : *contents.menus) {
        for (const Value& value : *menu.value.ptr<Array>()) {
            const Dictionary* definition = value.ptr<Dictionary>();
            if (!definition) continue;
            const Ref<Dictionary> item = ContextMenu::filledItem(*definition, params.get(), receiver);
            if (!(item->objectForKey("id") == definition->objectForKey("id"))) std::abort();
            if (definition->containsKey("params") && !item->objectForKey("params").ptr<Array>()) std::abort();
            ContextMenu::performItem(*item);
        }
    }
    return 0;
}
