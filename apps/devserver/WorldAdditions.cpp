#include "apps/devserver/WorldAdditions.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/String.h"

namespace {

Ref<Dictionary> joined(const Dictionary& held, const Dictionary& added);

// "ID#FIELDS;..." with the added cells in place of the held ones of their ids, new ids after.
std::string joinedCells(std::string_view held, std::string_view added) {
    std::vector<std::pair<std::string, std::string>> cells;  // id, the whole cell
    const auto each = [](std::string_view list, auto&& take) {
        while (!list.empty()) {
            const size_t end = list.find(';');
            const std::string_view cell = list.substr(0, end);
            if (!cell.empty()) take(std::string(cell.substr(0, cell.find('#'))), std::string(cell));
            list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        }
    };
    each(held, [&](std::string id, std::string cell) { cells.emplace_back(std::move(id), std::move(cell)); });
    each(added, [&](const std::string& id, const std::string& cell) {
        const bool removal = cell == id + "#";
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (it->first == id) {
                if (removal) cells.erase(it);
                else it->second = cell;
                return;
            }
        if (!removal) cells.emplace_back(id, cell);
    });
    std::string out;
    for (const auto& cell : cells) out += (out.empty() ? "" : ";") + cell.second;
    return out;
}

// A creature list in the board's quoting (single quotes for double ones).
Ref<Array> citizenRecords(const String& text) { return JsonParser::JSONValue(text.secondaryJsonDecode().view()).as<Array>(); }

std::string joinedCitizens(const String& held, const String& added) {
    Ref<Array> records = citizenRecords(held);
    Ref<Array> out = records ? records->mutableCopy() : Array::mutableArray();
    Ref<Array> changes = citizenRecords(added);
    if (changes)
        for (const Value& change : *changes) {
            const Dictionary* record = change.ptr<Dictionary>();
            if (!record) continue;
            const long long id = record->objectForKey("id").longLongValue();
            bool found = false;
            for (size_t i = 0; i < out->count() && !found; ++i) {
                const Dictionary* existing = out->objectAtIndex(i).ptr<Dictionary>();
                if (!existing || existing->objectForKey("id").longLongValue() != id) continue;
                found = true;
                if (record->objectForKey("removed").boolValue()) out->removeObjectAtIndex(i);
                else out->replaceObjectAtIndex(i, Value(joined(*existing, *record)));
            }
            if (!found && !record->objectForKey("removed").boolValue()) out->addObject(change);
        }
    std::string text = JsonParser::writeObjectToString(Value(out)).str();
    for (char& c : text)
        if (c == '"') c = '\'';
    return text;
}

Ref<Dictionary> joined(const Dictionary& held, const Dictionary& added) {
    Ref<Dictionary> out = held.mutableCopy();
    for (const Dictionary::Entry& entry : added) {
        const Value current = out->objectForKey(entry.key);
        const std::string key = entry.key.stringValue().str();
        if (entry.value.isNull()) out->removeObjectForKey(entry.key);
        else if (key == "serializedCells" && current.isString() && entry.value.isString())
            out->setObject(Value(String(joinedCells(current.stringValue().view(), entry.value.stringValue().view()))), entry.key);
        else if ((key == "serializedCitizens" || key == "serializedStoredCitizens") && current.isString() && entry.value.isString())
            out->setObject(Value(String(joinedCitizens(current.stringValue(), entry.value.stringValue()))), entry.key);
        else if (key == "mandatoryNotices" && current.ptr<Array>() && entry.value.ptr<Array>()) {
            Ref<Array> notices = current.ptr<Array>()->mutableCopy();
            for (const Value& notice : *entry.value.ptr<Array>()) notices->addObject(notice);
            out->setObject(Value(notices), entry.key);
        } else if (current.ptr<Dictionary>() && entry.value.ptr<Dictionary>())
            out->setObject(Value(joined(*current.ptr<Dictionary>(), *entry.value.ptr<Dictionary>())), entry.key);
        else out->setObject(entry.value, entry.key);
    }
    return out;
}

}  // namespace

Ref<Dictionary> withAddition(const Dictionary& data, const Dictionary& addition) { return joined(data, addition); }
