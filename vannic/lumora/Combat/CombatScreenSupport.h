#pragma once
// What the fight's pages and dialogs share: localised texts, server constants and the
// board's creatures in the order the pickers list them.

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Citizens/Citizen.h"

namespace combat_screens {
inline String localized(const char* key) { return StringFormats::localizedString(key); }
inline Value constant(std::string_view key) { return GameContextBase::instance().appConstantForKey(key); }
// Every creature of the current board, by level, availability, type and name.
inline std::vector<Ref<CreatureCitizen>> sortedBoardCitizens() {
    std::vector<Ref<Citizen>> citizens;
    if (auto* board = dynamic_cast<CreatureBoard*>(BoardBase::currentBoard().get()))
        if (Ref<Dictionary> all = board->allCitizensFromCurrentBoard())
            for (const Dictionary::Entry& entry : *all)
                if (auto citizen = entry.value.as<Citizen>()) citizens.push_back(citizen);
    std::stable_sort(citizens.begin(), citizens.end(),
                     [](const Ref<Citizen>& a, const Ref<Citizen>& b) { return a->compareCitizenWithAvailable(*b) < 0; });
    return std::vector<Ref<CreatureCitizen>>(citizens.begin(), citizens.end());
}
}  // namespace combat_screens
