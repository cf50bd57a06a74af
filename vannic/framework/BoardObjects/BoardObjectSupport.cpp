#include "vannic/framework/BoardObjects/BoardObjectSupport.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace board_objects {

const Array* listForKey(const Dictionary* view, const char* key) {
    return view ? view->objectForKey(key).ptr<Array>() : nullptr;
}

Ref<Dictionary> driveStarEntry(const String& key) {
    const Ref<Dictionary>& data = GameContextBase::instance().driveStarData();
    return data ? data->dictionaryForKey(key) : Ref<Dictionary>();
}

String textureAt(const Array* list, int64_t index) {
    if (!list || list->count() == 0) return kEmpty;
    const uint64_t i = static_cast<uint64_t>(index);
    return list->stringAtIndex(i < list->count() ? static_cast<size_t>(i) : list->count() - 1);
}

String haloFileFor(const String& texture) {
    return texture.isNil() ? texture : texture.stringByReplacingOccurrencesOfString("q7i", "q7h");
}

int32_t currentBoardVersion() {
    const auto* board = dynamic_cast<const BoardBase*>(GameContextBase::instance().currentBoard().get());
    return board ? board->boardVersion() : 0;
}

bool isCurrentBoardHome() { return GameContextBase::instance().isCurrentBoardHome(); }

}  // namespace board_objects
