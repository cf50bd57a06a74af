#include "apps/devserver/Mutator.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"

namespace {

constexpr uint64_t kAnswerSalt = 0x616e7377657273ull;  // keeps answer streams apart from file streams
constexpr int32_t kBundleRewardType = 21;

uint64_t below(std::mt19937_64& random, uint64_t n) { return n == 0 ? 0 : random() % n; }

uint64_t nameHash(std::string_view name) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// A value a reader does not expect: a number at or past its type's limits, or another type.
Value hostileValue(std::mt19937_64& random) {
    switch (below(random, 12)) {
        case 0: return Value(std::numeric_limits<long long>::max());
        case 1: return Value(std::numeric_limits<long long>::min());
        case 2: return Value(std::numeric_limits<int32_t>::max());
        case 3: return Value(std::numeric_limits<int32_t>::min());
        case 4: return Value(1e308);
        case 5: return Value(-1e308);
        case 6: return Value(-1);
        case 7: return Value("x");
        case 8: return Value(std::string(4096, '9'));
        case 9: return Value(Array::mutableArray());
        case 10: return Value(Dictionary::mutableDictionary());
        default: return Value::null();
    }
}

size_t countSlots(const Value& value) {
    size_t n = 0;
    if (const auto* dictionary = value.ptr<Dictionary>())
        for (const Dictionary::Entry& entry : *dictionary) n += 1 + countSlots(entry.value);
    else if (const auto* array = value.ptr<Array>())
        for (const Value& element : *array) n += 1 + countSlots(element);
    return n;
}

// A mutable copy of the tree with the values in the chosen slots (counted depth first)
// replaced.
struct Rebuild {
    std::mt19937_64& random;
    std::vector<size_t> targets;  // ascending
    size_t next = 0;
    size_t target = 0;

    Value slot(const Value& value) {
        const size_t index = next++;
        bool hit = false;
        while (target < targets.size() && targets[target] <= index) hit = targets[target++] == index || hit;
        return hit ? hostileValue(random) : copy(value);
    }
    Value copy(const Value& value) {
        if (const auto* dictionary = value.ptr<Dictionary>()) {
            Ref<Dictionary> out = Dictionary::mutableDictionary(dictionary->count());
            for (const Dictionary::Entry& entry : *dictionary) out->setObject(slot(entry.value), entry.key);
            return Value(out);
        }
        if (const auto* array = value.ptr<Array>()) {
            Ref<Array> out = Array::mutableArray(array->count());
            for (const Value& element : *array) out->addObject(slot(element));
            return Value(out);
        }
        return value;
    }
};

// Items of the answer's game data made to hold each other or themselves: a cycle of two
// bundles, a bundle of itself, or an item that requires itself.
void tangleItems(std::mt19937_64& random, Dictionary& answer) {
    const auto* gameData = answer.objectForKey("gameData").ptr<Dictionary>();
    const auto* items = gameData ? gameData->objectForKey("items").ptr<Dictionary>() : nullptr;
    if (!items) return;
    std::vector<Dictionary*> definitions;
    for (const Dictionary::Entry& entry : *items)
        if (auto* item = entry.value.ptr<Dictionary>(); item && item->isMutable()) definitions.push_back(item);
    if (definitions.empty()) return;
    Dictionary& a = *definitions[below(random, definitions.size())];
    Dictionary& b = *definitions[below(random, definitions.size())];
    const Value idA = a.objectForKey("id"), idB = b.objectForKey("id");
    if (idA.isNil() || idB.isNil()) return;
    switch (below(random, 3)) {
        case 0:
            a.setObject(Value(kBundleRewardType), "rewardType");
            a.setObject(idB, "rewardValue");
            b.setObject(Value(kBundleRewardType), "rewardType");
            b.setObject(idA, "rewardValue");
            break;
        case 1:
            a.setObject(Value(kBundleRewardType), "rewardType");
            a.setObject(idA, "rewardValue");
            break;
        default: a.setObject(idA, "requirementItemId"); break;
    }
}

}  // namespace

std::mt19937_64 Mutator::stream(uint64_t salt) const {
    std::seed_seq sequence{static_cast<uint32_t>(seed_), static_cast<uint32_t>(seed_ >> 32), static_cast<uint32_t>(salt),
                           static_cast<uint32_t>(salt >> 32)};
    return std::mt19937_64(sequence);
}

void Mutator::damageBytes(std::mt19937_64& random, std::string& bytes) {
    const uint64_t steps = 1 + below(random, 3);
    for (uint64_t step = 0; step < steps && !bytes.empty(); ++step) {
        const size_t at = below(random, bytes.size());
        switch (below(random, 4)) {
            case 0:  // bit flips
                for (uint64_t flips = 1 + below(random, 8); flips > 0; --flips)
                    bytes[below(random, bytes.size())] ^= static_cast<char>(1u << below(random, 8));
                break;
            case 1: bytes.resize(at); break;  // cut short
            case 2: {  // a binary count or size at a limit
                static const uint64_t kHuge[] = {0xffffffffffffffffull, 0x7fffffffull, 0x80000000ull, 0x7f800000ull,
                                                 0x7fc00000ull, 0xffffffffull};
                const uint64_t huge = kHuge[below(random, std::size(kHuge))];
                const size_t width = std::min<size_t>(below(random, 2) ? 8 : 4, bytes.size() - at);
                std::memcpy(bytes.data() + at, &huge, width);
                break;
            }
            default:  // a decimal number no field holds
                bytes.insert(at, below(random, 2) ? "99999999999999999999" : "-1e309");
                break;
        }
    }
}

std::string Mutator::mutateFile(std::string_view name, std::string bytes) const {
    std::mt19937_64 random = stream(nameHash(name));
    damageBytes(random, bytes);
    return bytes;
}

std::string Mutator::mutateAnswer(uint64_t n, const std::string& json) const {
    std::mt19937_64 random = stream(kAnswerSalt + n);
    std::string text = json;
    if (Ref<Dictionary> answer = JsonParser::JSONValue(json).as<Dictionary>()) {
        Rebuild rebuild{random, {}};
        const size_t slots = countSlots(Value(answer));
        // About one value in a hundred at most, one at least: most answers still read as
        // answers, so the client goes on to use what is wrong in them.
        for (uint64_t k = 1 + below(random, 1 + slots / 100); k > 0 && slots > 0; --k)
            rebuild.targets.push_back(below(random, slots));
        std::sort(rebuild.targets.begin(), rebuild.targets.end());
        Ref<Dictionary> damaged = rebuild.copy(Value(answer)).as<Dictionary>();
        if (below(random, 2) == 0) tangleItems(random, *damaged);
        text = JsonParser::writeObjectToString(Value(damaged)).str();
        if (below(random, 8) != 0) return text;
    }
    damageBytes(random, text);
    return text;
}
