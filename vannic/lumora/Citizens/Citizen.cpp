#include "vannic/lumora/Citizens/Citizen.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Promotions/PromotionAds.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameContextServices.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"
#include "vannic/lumora/Items/Item.h"

BEGIN_METHODS(Citizen)
METHOD("hudImageName", &Citizen::hudImageName)
METHOD("tapped", &Citizen::tapped)
END_METHODS

Ref<Citizen> Citizen::citizenWithDictionary(const Dictionary* fields) {
    Ref<Citizen> citizen = make<Citizen>();
    citizen->initWithDictionary(fields);
    if (citizen->name().isEmpty()) citizen->setName(citizen->generateName());
    return citizen;
}

Ref<DriveStar> Citizen::driveStarInstanceForThisModel() {
    Ref<CitizenDriveStar> star = make<CitizenDriveStar>();
    star->initWithModel(this);
    return star;
}

int32_t Citizen::currentStage() const {
    Ref<Item> kind = cast<Item>(item());
    Ref<Array> levels = kind ? kind->getFormChangeLevels() : Ref<Array>();
    if (!levels) return 1;
    const int32_t at = level();
    for (size_t i = 0; i < levels->count(); ++i)
        if ((*levels)[i].intValue() >= at) return static_cast<int32_t>(i) + 1;
    return static_cast<int32_t>(levels->count()) + 1;
}

int32_t Citizen::orientation() const {
    const int32_t index = currentPathIndex();
    if (index < 0 || static_cast<size_t>(index) >= path().size()) return CreatureCitizen::orientation();
    const Vertex& to = path()[static_cast<size_t>(index)];
    const float dx = to.x - lastPosition().x, dz = to.z - lastPosition().z;
    if (dz < dx) return dz >= -dx ? 1 : 2;
    return dz >= -dx ? 0 : 3;
}

String Citizen::hudImageName() const { return format("hud_button_creature_%d_%d.png", itemId(), currentStage()); }

void Citizen::tapped() {
    auto* controller = dynamic_cast<CreatureGameController*>(SingletonSlot<GameControllerBase>::existing());
    if (!controller || controller->adShowingCitizenId() != citizenId() || isFlyingAnimation(animation())) return;
    const Ref<Dictionary> ads = GameContextBase::instance().ads();
    const Ref<Dictionary> section = ads ? ads->dictionaryForKey("avatar") : Ref<Dictionary>();
    Ref<Array> list = section ? section->arrayForKey("ads") : Ref<Array>();
    Ref<PromotionAdAvatar> ad = list && !list->isEmpty() ? list->objectAtIndex(0).as<PromotionAdAvatar>() : Ref<PromotionAdAvatar>();
    if (!ad) return;
    if (ad->dialog()) {
        Ref<PromotionAdDialogView> dialog = make<PromotionAdDialogView>();
        dialog->initWithAdModel(ad->dialog());
        dialog->show();
    }
    controller->sawPromotionAd();
    if (auto* figure = dynamic_cast<CitizenDriveStarBase*>(existingAssociatedView())) figure->statusBillboard()->setTextureFile("empty");
    controller->setAdShowingCitizenId(-1);
    if (list->isMutable()) list->removeObjectAtIndex(0);
}

// ---------------------------------------------------------------- orderings

namespace {
int32_t order(bool thisFirst, bool otherFirst) { return thisFirst == otherFirst ? 0 : (thisFirst ? -1 : 1); }

std::string lowerName(const ItemBase* kind) {
    std::string name = kind && !kind->name().isNil() ? kind->name().str() : std::string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// lowerName(mine) against lowerName(theirs), without making either.
int32_t compareLowerNames(const ItemBase* mine, const ItemBase* theirs) {
    const std::string_view a = mine && !mine->name().isNil() ? mine->name().view() : std::string_view();
    const std::string_view b = theirs && !theirs->name().isNil() ? theirs->name().view() : std::string_view();
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(a[i])));
        const auto y = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (x != y) return x < y ? -1 : 1;
    }
    return order(a.size() < b.size(), b.size() < a.size());
}

// The constants' map from a type to its sort number, through the game's own constants
// class when the constants are of it (no look-up by name).
Ref<Dictionary> typeNumbers() {
    const Ref<ModelObject> constants = GameContextBase::instance().appConstants();
    if (const auto* own = dynamic_cast<const CreatureGameConstants*>(constants.get())) return own->typeToSubcategoryMap();
    return items_detail::appConstant("typeToSubcategoryMap").as<Dictionary>();
}

int32_t typeNumber(const Citizen& citizen, const Dictionary* numbers) {
    const int32_t number = numbers ? numbers->intForKey(citizen.typeForComparison()) : 0;
    return number != 0 ? number : 50;
}

int32_t typeNumber(const Citizen& citizen) { return typeNumber(citizen, typeNumbers().get()); }
}  // namespace

int32_t Citizen::compareLevel(const Citizen& other) const {
    const int32_t mine = level(), theirs = other.level();
    return order(mine > theirs, theirs > mine);
}

bool Citizen::isAvailable() const { return CreatureBoardManager::instance().isCitizenAvailable(this); }

int32_t Citizen::compareAvailable(const Citizen& other) const {
    const auto [mine, theirs] = CreatureBoardManager::instance().areCitizensAvailable(this, &other);
    return order(mine, theirs);
}

int32_t Citizen::compareMorphable(const Citizen& other) const { return order(canMorph(), other.canMorph()); }

String Citizen::typeForComparison() const {
    Ref<CreatureItem> kind = cast<CreatureItem>(item());
    Ref<Array> types = kind ? kind->types() : Ref<Array>();
    if (!types || types->isEmpty()) return {};
    return types->count() > 1 ? String("multiple") : types->objectAtIndex(0).stringValue();
}

int32_t Citizen::compareType(const Citizen& other) const {
    const Ref<Dictionary> numbers = typeNumbers();
    const int32_t mine = typeNumber(*this, numbers.get()), theirs = typeNumber(other, numbers.get());
    return order(mine < theirs, theirs < mine);
}

int32_t Citizen::compareName(const Citizen& other) const { return compareLowerNames(item().get(), other.item().get()); }

int32_t Citizen::compareKind(const Citizen& other) const {
    // Type and name are the kind's: one kind is the same in both.
    if (itemId() == other.itemId()) return 0;
    const Ref<ItemBase> mine = item(), theirs = other.item();
    if (const int32_t c = compareType(other)) return c;
    return compareLowerNames(mine.get(), theirs.get());
}

int32_t Citizen::compareCitizen(const Citizen& other) const {
    if (const int32_t c = compareLevel(other)) return c;
    return compareKind(other);
}

int32_t Citizen::compareCitizenWithAvailable(const Citizen& other) const {
    if (const int32_t c = compareLevel(other)) return c;
    if (const int32_t c = compareAvailable(other)) return c;
    return compareKind(other);
}

bool Citizen::OrderKey::operator<(const OrderKey& other) const {
    if (otherWorld != other.otherWorld) return otherWorld < other.otherWorld;
    if (level != other.level) return level > other.level;
    if (type != other.type) return type < other.type;
    return name < other.name;
}

Citizen::OrderKey Citizen::orderKey() const { return OrderKey{0, level(), typeNumber(*this), lowerName(item().get())}; }

int32_t Citizen::ownWorld() {
    Ref<BoardBase> own = BoardBase::ownBoard();
    return own ? GameContextServices::instance().boardVersion(*own) : 0;
}

int32_t Citizen::compareCitizenWithBoard(const Citizen& other) const {
    const int32_t world = ownWorld();
    if (boardVersion() != other.boardVersion()) {
        if (boardVersion() == world) return -1;
        if (other.boardVersion() == world) return 1;
    }
    return compareCitizen(other);
}
