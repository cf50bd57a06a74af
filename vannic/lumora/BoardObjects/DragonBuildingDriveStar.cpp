#include "vannic/lumora/BoardObjects/DragonBuildingDriveStar.h"

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/BoardObjects/ProgressDriveStar.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Shell/GameContext.h"

DEFINE_CLASS(DragonBuildingDriveStar)
DEFINE_CLASS(TournamentArenaDriveStar)

using namespace board_objects;

ProgressBarBillboardPrimitive* DragonBuildingDriveStar::progressBillboard() {
    if (ProgressBarBillboardPrimitive* bar = existingProgressBillboard()) return bar;
    ProgressBarBillboardPrimitive* bar = CreatureBuildingDriveStar::progressBillboard();
    bar->setWidth(2.0f);
    bar->setHeight(0.4f);
    ProgressDriveStar::setupProgressBar(*bar, 0.13f, 0.025f, 0.13f, 0.05f);
    return bar;
}

void DragonBuildingDriveStar::placeBarText(ProgressBarBillboardPrimitive& bar) {
    bar.setTextFontSize(7);
    bar.setTextOffset(0, 0.8f);
}

// ---- tournament arena ----

TournamentArenaDriveStar::TournamentArenaDriveStar() = default;

TournamentArenaDriveStar::~TournamentArenaDriveStar() {
    if (!tournamentAnimalBillboard_) return;
    tournamentAnimalBillboard_->setHidden(true);
    tournamentAnimalBillboard_->ownerClear();
}

ProgressBarBillboardPrimitive* TournamentArenaDriveStar::progressBillboard() {
    if (ProgressBarBillboardPrimitive* bar = existingProgressBillboard()) return bar;
    ProgressBarBillboardPrimitive* bar = DragonBuildingDriveStar::progressBillboard();
    Ref<Dictionary> entry = driveStarEntry("progressTournament");
    bar->setOffset(entry ? Vertex{entry->floatForKey("offsetX"), entry->floatForKey("offsetY"), entry->floatForKey("offsetZ")}
                         : Vertex{});
    return bar;
}

String TournamentArenaDriveStar::prizeAtlas() {
    const auto* constants = GameContext::gameConstants();
    if (!constants) return {};
    Ref<CreatureItem> prize = cast<CreatureItem>(ItemBase::loadById(constants->tournamentFinalPrizeItemId()));
    if (!prize) return {};
    int64_t stage = constants->tournamentAnimalStage();
    if (stage < 1) {
        Ref<Array> levels = prize->getFormChangeLevels();
        stage = static_cast<int64_t>(levels ? levels->count() : 0) + 1;
    }
    const String base = prize->itemView() ? prize->itemView()->stringForKey("animationBaseName") : String();
    return format("%@_%ld", base, static_cast<long>(stage));
}

BillboardPrimitive* TournamentArenaDriveStar::tournamentAnimalBillboard() {
    if (animalTried_) return tournamentAnimalBillboard_.get();
    animalTried_ = true;
    const String atlas = prizeAtlas();
    tournamentAnimalBillboard_ =
        BoardObjectVisuals::instance().newMotionBillboard(this, atlas.isEmpty() ? atlas : format("%@_a1", atlas), atlas);
    if (!tournamentAnimalBillboard_) return nullptr;
    Ref<Dictionary> arena = driveStarEntry("arena");
    const float scale = arena ? arena->floatForKey("scale") : 0;
    tournamentAnimalBillboard_->setWidth(scale);
    tournamentAnimalBillboard_->setHeight(scale);
    tournamentAnimalBillboard_->setPriority(1);
    tournamentAnimalBillboard_->setLayer(101);
    // The prize keeps moving for as long as the arena shows it.
    if (auto* figure = dynamic_cast<AnimationPrimitive*>(tournamentAnimalBillboard_.get())) {
        figure->setSpeedScale(1);
        figure->setLooping(true);
    }
    tournamentAnimalBillboard_->setUsesPerPixelSelection(false);
    tournamentAnimalBillboard_->setOffset({arena ? arena->floatForKey("offsetX") : 0, 0, arena ? arena->floatForKey("offsetZ") : 0});
    tournamentAnimalBillboard_->setHidden(false);
    DrawPropertyBuilder::setUpDrawProperties(tournamentAnimalBillboard_->drawProperty(), 5);
    return tournamentAnimalBillboard_.get();
}

void TournamentArenaDriveStar::updateAnimalTexture() {
    // The figure loads its motion when the scene makes it; a later prize or stage needs a
    // new drive star.
    tournamentAnimalBillboard();
}

void TournamentArenaDriveStar::refresh() {
    BillboardPrimitive* figure = tournamentAnimalBillboard();
    const auto* board = dynamic_cast<const CreatureBoard*>(GameContextBase::instance().currentBoard().get());
    if (figure && (!board || !board->isTournamentOn())) figure->setHidden(true);
    DragonBuildingDriveStar::refresh();
}

int32_t TournamentArenaDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = DragonBuildingDriveStar::billboardList(list);
    if (tournamentAnimalBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = tournamentAnimalBillboard_.get();
    return n;
}
