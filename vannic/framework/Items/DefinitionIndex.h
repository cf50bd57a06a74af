#pragma once
// Definitions of one kind by their integer id, over a game-data dictionary keyed by the
// ids' decimal texts ("812"). Remade when the game data replace or change the
// dictionary; answers exactly what a look-up of the id's decimal text would. Each thread
// keeps its own (game logic runs on the main thread).

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "base/platform/foundation/Dictionary.h"

namespace items_detail {

// The id a key text names: plain decimal, as the ids are written ("12", "-3"; not "012", "+3", "-0").
inline std::optional<int64_t> idOfKey(std::string_view text) {
    int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const bool padded = text.size() > 1 && (text[0] == '0' || (text[0] == '-' && (text[1] == '0')));
    return padded ? std::nullopt : std::optional<int64_t>(id);
}

template <class T>
class DefinitionIndex {
public:
    // The definition under the id's decimal text when it is a T; nil otherwise.
    T* find(const Dictionary* source, int64_t id) {
        if (!source) return nullptr;
        if (source != source_.get() || source->mutations() != mutations_) rebuild(Ref<Dictionary>(const_cast<Dictionary*>(source)));
        const auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    void rebuild(const Ref<Dictionary>& source) {
        byId_.clear();
        byId_.reserve(source->count());
        for (const Dictionary::Entry& e : *source) {
            const String* key = e.key.stringPtr();
            std::optional<int64_t> id = key ? idOfKey(key->view()) : std::nullopt;
            if (!id) continue;
            if (T* definition = e.value.ptr<T>()) byId_[*id] = definition;
        }
        source_ = source;
        mutations_ = source->mutations();
    }

    Ref<Dictionary> source_;  // held, so that a new dictionary is never taken for it
    uint32_t mutations_ = 0;
    std::unordered_map<int64_t, T*> byId_;
};

}  // namespace items_detail
