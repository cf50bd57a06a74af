// A scripted player's tour of the whole game: the real client (lumora_client --play) against the
// plain sample world, from log-in through every feature in the order a player meets them, each
// reached from the board and the HUD. What the server hears is checked step by step, in order,
// and each screen reached leaves a frame with a few telling pixels.

#include "tests/apps/client/Journey.h"

#include <algorithm>
#include <sstream>

#include "tests/apps/client/BoardCamera.h"
#include "tests/apps/client/EditOverlays.h"
#include "tests/apps/client/EventFaces.h"
#include "tests/apps/client/JourneySteps.h"

namespace journeys {

namespace {

// A point of a dialog's interface file (480 x 320 unless named), which is centred on the screen.
glm::vec2 inDialog(float x, float y, glm::vec2 file = {480, 320}) { return (glm::vec2(kWidth, kHeight) - file) / 2.0f + glm::vec2(x, y); }

const BoardCamera kCamera(kSampleHome, kWidth, kHeight);
// The first Meadow Habitat (at (0, 0)), empty, stands at the board's back corner: the header
// covers the middle of its picture, whose front shows below it.
const glm::vec2 kFirstHabitat = kCamera.cellPicture(0, 0) + glm::vec2(0, 12);
// A habitat's menu lists its creature by name on the bottom bar: the hatched one takes one of its
// type's default names, the same in every run of the seeded client.
const std::string kHatchedCreature = "Clover";
// The HUD's active notices down the column at the right edge: the world event's, then the
// prize wheel's.
const std::string kWheelNotice = "actionButton#2 in ActiveNoticeItemView";
// The wheel (its dialog's 64, 45, 250 across) is flicked across above its middle, left to right.
const glm::vec2 kFlickFrom = inDialog(58, 96), kFlickTo = inDialog(232, 96);
// The win dialogs' black title "Victory!" across their file's top, above the prizes: a point
// of the stem of its "i".
const glm::vec2 kVictoryStem = inDialog(205.5f, 32);
// A point of the move overlay's panel below its buttons, right of where the workshop's and the
// forge's bars lie once it is gone.
const glm::vec2 kMovePanelStrip{300, 131};
// The campaign's second level on the region map.
const glm::vec2 kLevel2 = mapPoint(-1, 0);
const Color kTitleInk(0, 0, 0, 255);
// The ready sign over a ripe garden plot, a green disc (the sample art's) whose middle stands
// 0.7 squares behind the plot's back corner: over the first plot (480, 480) and the one right
// of it (600, 480).
const glm::vec2 kFirstPlotSign = kCamera.pixel({3.3f, 0, 3.3f}), kSecondPlotSign = kCamera.pixel({4.3f, 0, 3.3f});
const Color kReadySign(60, 190, 90, 255);
// The nest (at (360, 960)), a 1 x 1 house: its picture's middle (BoardCamera's billboard
// offsets), where that shows, and the side of the picture's square on the screen (a billboard
// is √2 grid units across).
const glm::vec3 kNestMiddle(3 + 0.65f, 0.5f, 8 + 0.65f);
const glm::vec2 kNest = kCamera.pixel(kNestMiddle);
const float kNestSide = glm::length(kCamera.pixel(kNestMiddle + BoardCamera::right() * BoardCamera::kBillboardSpan * 0.5f) -
                                    kCamera.pixel(kNestMiddle - BoardCamera::right() * BoardCamera::kBillboardSpan * 0.5f));
// A selected item's halo: its picture's outline ring (white, 3 of the picture's 64 pixels
// inside its edge) drawn 1.08 times the picture's size, tinted (1, 0.85, 0). Along the house's
// left wall (its edge at 6 of 64 across, from 26 to 58 down): the ring's middle across, and
// half its width and of the wall's height.
const glm::vec2 kNestHaloWall = kNest + glm::vec2((7.5f / 64 - 0.5f) * 1.08f * kNestSide, (42.0f / 64 - 0.5f) * 1.08f * kNestSide);
const glm::vec2 kHaloWallHalf(1.5f / 64 * 1.08f * kNestSide, 14.0f / 64 * 1.08f * kNestSide);
const Color kHalo(255, 217, 0, 255);
// The sparkles a tap on the nest shows rise from half a square above the ground at its
// picture's middle, gold (255, 235, 130 fading to 255, 190, 60): the box they rise through in
// the first second, and their gold, each channel within 50.
const glm::vec2 kSparkles = kCamera.pixel(kNestMiddle + glm::vec3(0, 0.4f, 0)), kSparklesHalf(20, 20);
const Color kSparkleGold(255, 215, 95, 255);
// The mine's tunnel (its page's grid from (64, 60), 44 x 50 a square, ten a row): a square's
// middle.
glm::vec2 tunnelSquare(int index) { return glm::vec2(64 + 44 * (index % 10), 60 + 50 * (index / 10)) + glm::vec2(22, 25); }

// The interface files' colours (each within 8 of the frame's): the quest dialog's and the
// pages' panels (Journey.h); the crafting page's background (0.45, 0.32, 0.2); the shop's
// background between its cards; the move overlay's panel (0.2, 0.6, 0.3); the breeding page's
// background (0.35, 0.25, 0.35) and a picked row (0.45, 0.75, 0.35); a plain row of the select
// pages (0.85, 0.8, 0.65); the hospital page (0.25, 0.35, 0.4); the region map's current
// badge (1, 0.55, 0.08) and complete badge (0.24, 0.79, 0.86); the element's attack button
// (0.2, 0.45, 0.15); the win dialogs' gold (0.95, 0.8, 0.35); the battle plan's enemy panel
// (0.55, 0.35, 0.3); the mine's set-up panel (0.55, 0.4, 0.25), its grid (0.45, 0.3, 0.15) and
// its out-of-moves panel (0.55, 0.2, 0.55); the adventure page (0.25, 0.35, 0.3) and its
// choice panel (0.55, 0.75, 0.85); the wheel's grand prize wedge; the news' gift back button
// (0.95, 0.75, 0.3) and its accept (0.6, 0.8, 0.55); a ticked box's X (0.1); the visitor's header
// (0.42, 0.3, 0.55).
const Color kCraftBackground(115, 82, 51, 255), kMovePanel(51, 153, 76, 255), kBreedingBackground(89, 64, 89, 255),
    kPickedRow(115, 191, 89, 255), kPlainRow(217, 204, 166, 255), kHospitalPage(64, 89, 102, 255), kCurrentBadge(255, 140, 20, 255),
    kCompleteBadge(61, 201, 219, 255), kAttackButton(51, 115, 38, 255), kWinGold(242, 204, 89, 255), kEnemyPanel(140, 89, 77, 255),
    kMineSetup(140, 102, 64, 255), kMineGrid(115, 77, 38, 255), kOutOfMoves(140, 51, 140, 255), kAdventurePage(64, 89, 77, 255),
    kChoicePanel(140, 191, 217, 255), kWheelLamp(224, 176, 64, 255),
    kGiftButton(242, 191, 77, 255), kAcceptButton(153, 204, 140, 255), kTick(26, 26, 26, 255), kVisitorHeader(107, 77, 140, 255);
// Ada's row's gift button (76 x 36, on the social page centred from (64, 42)) stands on the green
// answer face: a point 5 in from its left, a point below its middle, under the face's gloss.
const glm::vec2 kAdaGiftSize{76, 36}, kInAdaGift{5, 19}, kAdaGift = glm::vec2(44 + 290, 208) + kInAdaGift;

// How many pixels of the box (its middle and half size, in points) show the colour, each
// channel within `within`, in the frame `after` and did not in the frame `before`: what the
// step between them drew there.
size_t newlyShown(const fs::path& before, const fs::path& after, glm::vec2 middle, glm::vec2 half, Color colour, int within) {
    PngPicture was, is;
    if (!readPng(before.string(), was) || !readPng(after.string(), is)) {
        ADD_FAILURE() << "no frames " << before << " and " << after;
        return 0;
    }
    size_t count = 0;
    for (float y = middle.y - half.y; y <= middle.y + half.y; y += 0.5f)
        for (float x = middle.x - half.x; x <= middle.x + half.x; x += 0.5f) {
            const glm::vec2 at = glm::vec2(x, y) * static_cast<float>(kScale);
            if (channelOff(pixelAt(is, at), colour) <= within && channelOff(pixelAt(was, at), colour) > within) ++count;
        }
    return count;
}

// Where each of the server's records lies in the list: npos when missing.
size_t indexOf(const std::vector<std::string>& events, const std::string& part) {
    const auto found = std::find_if(events.begin(), events.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
    return found == events.end() ? std::string::npos : static_cast<size_t>(found - events.begin());
}
}  // namespace

// The whole game in one sitting. Buy coins for gems (the game's clock keeps the server's time: the
// forge's price and every later record's date stay as they were). Harvest a crop under its ready
// sign, which completes the first part of the first steps' chain and leaves its coins in a pile the
// player taps, and each later part, its task read on its page in the quest menu, completes in turn
// with the egg, the hatch, the first feeding, the first fight, the mine and the festival's harvest.
// Start the Violet Orb at the workshop; buy a Lumber Mill in the shop's buildings and place it. A
// tap on the nest selects it under its halo and sparkles rise over it. Breed Pip and Wren at the
// Love Grotto; a minute later their egg moves into the nest, which hatches it into the empty
// habitat, where the young creature is fed twelve times, until it may evolve (the world's first
// evolution at level 3, four feedings a level). The Evolution Cave takes it and gives it back
// evolved; the Storage Cave gives Reed back to that habitat; the hospital's page says nobody needs
// healing; Wren, wanted at the Trading Post, goes on a trade. Pip wins the campaign's first level,
// loses the second at its first answer and cannot fight it again for want of energy, wins a
// tournament round, a mining round digs until the moves run out, Pip goes on the camp's patrol. The
// Festival Stage starts the festival, whose first act a harvest completes; the HUD's wheel notice
// spins the free spin. Ada gets timber from her row on the social page, her own gift of timber is
// accepted in the profile's news, the album sells the Ember Drake, placed into the nest, and a
// visit to Ada ends at home under the player's own header.
TEST_F(Journeys, TheGrandTourPlaysEveryFeatureOfTheSampleWorldInTurn) {
    startServer({});
    Tour t;
    // The first steps' chain: a part done slides up its completion, whose Collect pays it;
    // the quest menu then lists the next part by title, whose page reads its task, and its
    // close leads back to the board.
    const auto stepDone = [&t](const std::string& frame) {
        t.await("dialog: CreatureQuestCompleteDialogView shown", 1).snapshot(frame).tap("Collect", 0.5);
        t.await("dialog: CreatureQuestCompleteDialogView closed", 1);
    };
    const auto nextStep = [&t](const std::string& title, const std::string& task, const std::string& frame) {
        t.tap("questManagerButton", 0.5).await("page: QuestMenuViewController", 1).tap(title, 0.5).await("page: QuestPartViewController", 1);
        t.await("view " + task).snapshot(frame).tap("closeButton in QuestPartViewController", 0.5).await("page: GameViewController", 1.5);
    };
    // Log-in; coins bought for gems from the shop's store page, after which the game's clock
    // still says what the server's does: the forge's finish costs the 5 gems a quarter of its
    // build left asks.
    t.await("page: GameViewController").snapshot("board").tap("Market#2", 1.5).await("page: ShopViewController", 1);
    t.tap("gemsButton", 1.5).await("page: StoreViewController", 1).tap("Coins", 1.5).tap("Buy#3", 1.5);
    t.await("dialog: MessageDialogView shown").tap("OK").tap("X", 1.5).await("page: GameViewController", 1.5);
    t.tap("cell Forge", 0.5).await("dialog: FertilizeBuildingDialogView shown", 1).await("view 5 in FertilizeBuildingDialogView");
    t.tap("Close in FertilizeBuildingDialogView", 0.5).await("dialog: FertilizeBuildingDialogView closed", 1);
    // The first steps' chain begins with a harvest, then the workshop.
    nextStep("Pick the sunberries", "Pick a sunberry", "step-harvest");
    t.tap("cell Garden Plot");
    t.await("dialog: CreatureQuestCompleteDialogView shown").await("view Collect").snapshot("quest").tap("Collect", 0.5);
    t.await("dialog: CreatureQuestCompleteDialogView closed", 1);
    // The harvest's coins and experience wait on the board in piles, the plot's sign gone;
    // a tap on the coins collects both, which count up in the header.
    t.snapshot("piles").tap("reward coins", 0.5).await("header: coinsAnimation counted to", 1).snapshot("collected");
    nextStep("An egg of your own", "Breed an egg", "step-egg");
    t.tap("cell Workshop").await("page: CraftViewController", 1);
    t.snapshot("craft").tap("Start", 0.5).await("page: GameViewController", 1);
    // The shop, opened from the workshop's menu bar (its one Market), its buildings and their
    // Lumber Mill for 120 coins, placed where the game puts it.
    t.tap("Market").await("page: ShopViewController", 1).tap("Buildings", 1.5).snapshot("shop").tap("\"120\"", 0.5);
    t.await("page: GameViewController", 1.5).snapshot("placing").tap("OK").snapshot("placed");
    // The nest selected: its halo, and the sparkles its tap shows.
    t.tap("cell Nest", 0.3).await("context menu: building-menu (buyEgg", 0.2).snapshot("nest-selected");
    // Breeding, the egg, the nest and the young creature's habitat.
    t.tap("cell Love Grotto", 0.5).await("context menu: building-menu (breed", 1).tap("Breed", 0.5);
    // The right list lies in front: Pip's row on the left is the second "Pip", Wren's on the
    // right the first "Wren".
    t.await("page: CreatureBreedingViewController", 1).snapshot("breeding").tap("Pip#2", 0.5).tap("Wren").snapshot("parents").tap("Breed", 0.5);
    // The egg moves into the nest, which stays selected with its ready item.
    t.await("page: GameViewController", 60).tap("cell Love Grotto", 0.5).await("context menu: building-menu (ready", 2);
    stepDone("egg-done");
    nextStep("A new hatchling", "Hatch the egg", "step-hatch");
    t.tap("cell Nest", 0.5).await("dialog: CollectDialogView shown", 1).snapshot("hatch");
    t.tap("Place", 0.5).await("context menu: cancel-menu").tapAt(kFirstHabitat, 0.5).await("context menu: habitat-menu", 1.5);
    stepDone("hatch-done");
    nextStep("Feed your hatchling", "Feed a creature", "step-feed");
    t.snapshot("habitat").tap(kHatchedCreature, 0.5).await("page: CitizenDetailsViewController", 2).snapshot("details");
    // The first feeding does the chain's part, whose completion slides up over the page.
    t.tap("Feed").await("dialog: CreatureQuestCompleteDialogView shown");
    for (int feeding = 1; feeding < 12; ++feeding) t.tap("Feed");
    t.snapshot("fed", 1).tap("Collect", 0.5).await("dialog: CreatureQuestCompleteDialogView closed", 1);
    t.tap("backButton", 0.5).await("page: GameViewController", 2);
    nextStep("Into battle", "Fight a battle", "step-fight");
    // The Evolution Cave, and the creature back from it.
    t.tap("cell Evolution Cave", 0.5).await("context menu: building-menu (morph", 1).tap("Evolve", 0.5);
    t.await("page: CreatureSelectViewController", 2).snapshot("evolve").tap("backgroundImageView").snapshot("evolve-picked");
    t.tap("Evolve in CreatureSelectViewController", 0.5).await("page: GameViewController", 2).tap("cell Evolution Cave", 0.5);
    t.await("dialog: CollectDialogView shown", 1).snapshot("evolved").tap("Return home", 0.5).await("dialog: CollectDialogView closed", 2);
    // The Storage Cave's first creature, Reed (its list too lists the strongest first), taken
    // out into the first habitat, where the evolved creature leaves room for one.
    t.tap("cell Storage Cave", 0.5).await("context menu: building-menu (store", 1).tap("Stable", 0.5);
    t.await("page: CreatureSelectViewController", 2).tap("backgroundImageView").tap("Take out", 0.5).await("context menu: cancel-menu", 1);
    t.tapAt(kFirstHabitat, 0.5).await("context menu: habitat-menu", 1.5).snapshot("taken-out");
    // The hospital and the trading post.
    t.tap("cell Hospital", 0.5).await("context menu: building-menu (heal", 1).tap("Heal", 0.5);
    t.await("page: CreatureHospitalViewController", 1.5).snapshot("hospital").tap("X in CreatureHospitalViewController", 0.5).await("page: GameViewController", 1.5);
    t.tap("cell Trading Post", 0.5).await("context menu: trade-menu (", 1).tap("Trade", 0.5).await("page: CreatureSelectViewController", 2);
    t.tap("backgroundImageView").tap("Trade", 0.5).await("dialog: CreatureConfirmTradeDialogView shown", 1).snapshot("trade");
    t.tap("Trade in CreatureConfirmTradeDialogView", 0.5).await("dialog: CreatureConfirmTradeDialogView closed", 2);
    // The campaign's first level: a fight's pickers list the strongest first, so the evolved
    // creature, then Reed, then Pip.
    t.tap("cell Battle Grounds", 0.5).await("page: RegionMapViewController", 3).snapshot("map").tapAt(kLevel1, 0.5);
    t.await("dialog: AnimalSelectDialogView shown", 1.5).snapshot("level").tap("backgroundImageView#3").tap("Fight", 0.5);
    t.await("page: CombatViewController", 2).snapshot("combat");
    t.steps(attacks(t.clock(), kFirstLevelAttacks), 3.0 * kFirstLevelAttacks.size());
    t.await("dialog: BattleResultWinDialogView shown", 2).snapshot("campaign-win").tap("X", 0.5);
    t.await("dialog: BattleResultWinDialogView closed", 1);
    stepDone("fight-done");
    t.snapshot("map-won");
    // The second level's Bramble Sprite knocks Pip out at its first answer; Again reopens the
    // level, whose fight the energy left (a battle costs half of it) no longer pays.
    t.tapAt(kLevel2, 0.5).await("dialog: AnimalSelectDialogView shown", 1.5).tap("backgroundImageView#3").tap("Fight", 0.5);
    t.await("page: CombatViewController", 2).steps(attacks(t.clock(), {"Meadow"}), 3);
    t.await("dialog: BattleResultLoseDialogView shown", 2).await("page: RegionMapViewController").snapshot("campaign-lost", 1);
    t.tap("Again", 0.5).await("dialog: AnimalSelectDialogView shown", 1.5).tap("backgroundImageView#3").tap("Fight", 0.5);
    t.await("dialog: InsufficientEnergyRefillDialogView shown", 1).await("view A battle costs 10 energy").snapshot("refused");
    t.tap("X in InsufficientEnergyRefillDialogView", 0.5).await("dialog: InsufficientEnergyRefillDialogView closed", 1);
    t.tap("X in AnimalSelectDialogView", 0.5).await("dialog: AnimalSelectDialogView closed", 1);
    t.tap("Close", 0.5).await("page: GameViewController", 2);
    nextStep("Down the mine", "Dig in the mine", "step-mine");
    // A tournament round.
    t.tap("cell Tournament Arena", 0.5).await("page: CreatureBattlePlanViewController", 2).snapshot("plan");
    t.tap("backgroundImageView#3").tap("Fight", 0.5).await("page: CombatViewController", 2.5);
    t.steps(attacks(t.clock(), kTournamentAttacks), 3.0 * kTournamentAttacks.size());
    t.await("dialog: CreatureCombatResultWinDialogView shown", 2).snapshot("tournament-win").tap("X", 0.5);
    t.await("dialog: CreatureCombatResultWinDialogView closed", 1.5);
    // A mining round: ten moves, the spare digs falling on the out-of-moves overlay.
    t.tap("cell Mine", 0.5).await("page: MiningSetupViewController", 2).snapshot("mine-setup").tap("\"1\"", 0.5);
    t.await("page: MiningViewController", 2).snapshot("mine");
    for (int square = 0; square < 13; ++square) t.tapAt(tunnelSquare(square), 1.2);
    t.await("mining: the repair offer counts down", 2).snapshot("out-of-moves").tap("X", 0.5).await("dialog: MiningReplayDialogView shown", 2);
    t.snapshot("mine-results").tap("Close", 0.5).await("page: GameViewController", 1);
    stepDone("mine-done");
    nextStep("The Lantern Festival", "Pick a sunberry", "step-festival");
    // The camp's patrol for a Meadow creature.
    t.tap("cell Expedition Camp", 0.5).await("context menu: adventure-menu", 1).tap("Adventure", 0.5);
    t.await("page: AdventureViewController", 2).snapshot("adventure").tap("Choose", 1.5).snapshot("choose");
    t.tap("backgroundImageView").tap("Select", 1.5).tap("Start", 0.5).await("page: GameViewController", 2);
    // The festival, its first act done by a harvest, and the next act's page closed.
    t.tap("cell Festival Stage", 0.5).await("dialog: StageEventStartDialogView shown", 2).snapshot("festival").tap("Start now", 0.5);
    t.await("dialog: StageEventProgressDialogView shown", 4).snapshot("book").tap("X", 0.5);
    t.await("dialog: StageEventProgressDialogView closed", 1.5).tap("cell Garden Plot#3", 0.5);
    t.await("dialog: StageEventCompleteDialogView shown", 2).snapshot("act").tap("Collect", 0.5);
    t.await("dialog: StageEventProgressDialogView shown").await("dialog: StageEventCompleteDialogView closed", 3).snapshot("next-act");
    t.tap("X", 0.5).await("dialog: StageEventProgressDialogView closed", 1);
    stepDone("festival-done");
    // The prize wheel's free spin.
    t.tap(kWheelNotice, 0.5).await("dialog: SpinWheelDialogView shown", 1.5).snapshot("wheel");
    t.steps(dragLine(t.clock(), kFlickFrom, kFlickTo, 0.1), 0.5);
    t.await("wheel: lands on wedge 0").await("wheel: prize 1105 x1 shown", 1).snapshot("prize").tap("Collect", 0.5);
    t.await("wheel: out of spins, one for 5", 1).tap("X", 0.5).await("dialog: SpinWheelDialogView closed", 1.5);
    // A gift to Ada from her row, and hers accepted in the profile's news.
    t.tap("Friends", 0.5).await("page: SocialViewController").tap("Neighbours", 0.5).await("social: section NeighborListView", 1.5);
    t.snapshot("neighbours").tap("Gift", 0.5).await("page: GiftViewController", 1.5).snapshot("gifts").tap("itemButton#2", 0.5);
    t.await("page: GiftRecipientViewController", 1.5).snapshot("recipients").tap("Send", 0.5).await("page: GameViewController", 1.5);
    t.tap("Menu", 0.5).await("page: MainMenuController").tap("Profile", 0.5).await("profile: wall of me with 2 comments", 1.5);
    t.tap("News", 0.5).await("profile: news with 1 entries", 1.5).snapshot("news").tap("Accept", 0.5).await("profile: gift g1 accepted", 1.5);
    t.snapshot("accepted").tap("X", 0.5).await("page: GameViewController", 1.5);
    // The album's Ember Drake (the first row's last tile, its button the front-most of the
    // tiles'), bought for coins into storage and placed from there into the nest.
    t.tap("Menu", 0.5).await("page: MainMenuController").tap("Catalogue", 0.5).await("page: CatalogueViewController", 2).snapshot("album");
    t.tap("itemButton", 0.5).await("dialog: BuyCreatureDialogView shown", 1.5).snapshot("album-buy").tap("Buy (coins)", 0.5);
    t.await("dialog: CollectDragonDialogView shown", 1.5).snapshot("album-bought").tap("Place", 0.5);
    t.await("dialog: CollectDragonDialogView closed", 2);
    // A visit to Ada (the social page opens on its neighbours again) and home.
    t.tap("Friends", 0.5).await("page: SocialViewController", 1.5).tap("Visit", 0.5).await("context menu: visit-menu", 2).snapshot("visit");
    t.tap("Home", 0.5).await("context menu: main-menu", 3).snapshot("home");

    Journey j;
    j.script = t.script();
    j.logLines = {"page: GameViewController",
                  "page: StoreViewController",
                  "dialog: FertilizeBuildingDialogView shown",
                  "page: QuestPartViewController",
                  "dialog: CreatureQuestCompleteDialogView shown",
                  "tap reward coins",
                  "header: coinsAnimation counted to",
                  "page: QuestPartViewController",
                  "page: CraftViewController",
                  "page: ShopViewController",
                  "context menu: building-menu (buyEgg",
                  "page: CreatureBreedingViewController",
                  "dialog: CollectDialogView shown",
                  "context menu: habitat-menu",
                  "page: CitizenDetailsViewController",
                  "page: CreatureSelectViewController",
                  "dialog: CollectDialogView shown",
                  "context menu: cancel-menu",
                  "page: CreatureHospitalViewController",
                  "dialog: CreatureConfirmTradeDialogView shown",
                  "page: RegionMapViewController",
                  "page: CombatViewController",
                  "dialog: BattleResultWinDialogView shown",
                  "dialog: BattleResultLoseDialogView shown",
                  "dialog: InsufficientEnergyRefillDialogView shown",
                  "page: CreatureBattlePlanViewController",
                  "dialog: CreatureCombatResultWinDialogView shown",
                  "page: MiningSetupViewController",
                  "dialog: MiningReplayDialogView shown",
                  "page: AdventureViewController",
                  "dialog: StageEventStartDialogView shown",
                  "dialog: StageEventCompleteDialogView shown",
                  "dialog: SpinWheelDialogView shown",
                  "wheel: prize 1105 x1 shown",
                  "social: section NeighborListView",
                  "page: GiftRecipientViewController",
                  "profile: gift g1 accepted",
                  "catalogue: 1/7 kinds owned",
                  "dialog: CollectDragonDialogView shown",
                  "context menu: visit-menu (home, switchBoard, comments, gift, invite)",
                  "game screen: mode 0, display state 1",
                  "context menu: main-menu"};
    // Each step's record once (the young creature is citizen 13, after the storage cave's 10
    // to 12), the feedings and the fights' attacks as many as were made: Pip's against the
    // campaign's enemy 1 (both levels), the tournament's rival is enemy 2 (the second level's
    // Bramble Sprite, the winner, stays on the board's enemies).
    const std::vector<EventCount> steps = {{",sq,9401,", 1},
                                           {",hfc,480,480,3002,", 1},
                                           {",qc,9401,", 1},
                                           {",startcraft,0,480,3001,102,", 1},
                                           {",a,360,480,3013,", 1},
                                           {",mcfctcce,720,240,3020,7001,0,360,960,3006,", 1},
                                           {",qc,9102,", 1},
                                           {",mcfctcce,360,960,3006,7001,13,0,0,2001,", 1},
                                           {",qc,9103,", 1},
                                           {",fcc,13,", 12},
                                           {",qc,9104,", 1},
                                           {",mcfctcce,0,0,2001,7001,13,600,840,3080,", 1},
                                           {",mcfctcce,600,840,3080,7001,13,0,0,2001,", 1},
                                           {",usci,0,0,0,7001,12,0,0,2001,", 1},
                                           {",starttrade,720,840,3081,2,", 1},
                                           {",startArenaCooldown,960,360,3060,", 2},
                                           {",attackcitizen,960,360,3060,1,1,", kFirstLevelAttacks.size() + 1},
                                           {",qc,9105,", 1},
                                           {",startArenaCooldown,840,600,3059,", 1},
                                           {",attackcitizen,840,600,3059,1,2,", kTournamentAttacks.size()},
                                           {",qc,9106,", 1},
                                           {",cmpce,840,480,3058,3100,", 1},
                                           {",startcitizencraft,960,480,3083,401,1,", 1},
                                           {",sea,501,51,", 1},
                                           {",hfc,480,600,3002,", 1},
                                           {",qc,9107,", 1},
                                           {",secc,501,0,0,11,101,51,", 1},
                                           {",ag,g1,", 1},
                                           {",buyAndStoreItem,7101,", 1},
                                           {",unstoreSecondary,360,960,3006,7101,", 1},
                                           {",pace,gohome,", 1}};
    j.events = steps;
    // The level's reward, timber, on the campaign's last attack; the wheel's free spin buys none.
    j.events.push_back({",1,2201:2,", 1});
    j.events.push_back({",buySpin,", 0});
    const glm::vec2 belowHeader{520, 18};
    j.pixels = {{"board.png", kFirstPlotSign, kReadySign, false, "the ready sign over the first ripe plot"},
                {"board.png", kSecondPlotSign, kReadySign, false, "the ready sign over the second"},
                {"quest.png", {140, 290}, kDialogPanel, false, "the quest's completion"},
                {"piles.png", kFirstPlotSign, kReadySign, true, "no sign over the plot harvested"},
                {"piles.png", kSecondPlotSign, kReadySign, false, "the sign over the plot still ripe"},
                {"craft.png", {542, 230}, kCraftBackground, false, "the crafting page beside its recipes"},
                {"shop.png", {237, 200}, kShopBackground, false, "the shop between its first two cards"},
                {"shop.png", {184, 312}, kCardBody, false, "the first building's card"},
                {"placing.png", kMovePanelStrip, kMovePanel, false, "the mill's move overlay"},
                {"placed.png", kMovePanelStrip, kMovePanel, true, "the mill placed: the overlay gone"},
                {"breeding.png", {80, 22}, kBreedingBackground, false, "the breeding page"},
                {"parents.png", {268, 143}, kPickedRow, false, "Pip picked on the left"},
                {"parents.png", {552, 198}, kPickedRow, false, "Wren picked on the right"},
                {"hatch.png", inDialog(186, 241), kBuyButtonGreen, false, "the hatch dialog's place button: a habitat has room"},
                {"details.png", {250, 200}, kDialogPanel, false, "the young creature's details"},
                {"evolve.png", {344, 84}, kPlainRow, false, "the young creature first among those that may evolve"},
                {"evolve-picked.png", {344, 84}, kPickedRow, false, "picked"},
                {"evolved.png", inDialog(261, 241), kBuyButtonGreen, false, "the evolved creature's return button"},
                {"hospital.png", {40, 150}, kPlainRow, false, "the hospital's note that nobody needs healing"},
                {"hospital.png", {450, 250}, kHospitalPage, false, "the hospital page"},
                {"trade.png", inDialog(176, 246), kBuyButtonGreen, false, "the trade's confirmation"},
                {"map.png", mapPoint(-3.25f - 0.6f, 1.25f), kCurrentBadge, false, "the first level current"},
                {"combat.png", {136, 280}, kAttackButton, false, "the element's attack button"},
                {"campaign-win.png", inDialog(60, 230), kWinGold, false, "the campaign's win dialog"},
                {"campaign-win.png", kVictoryStem, kTitleInk, false, "its title, uncovered by the prizes"},
                {"map-won.png", mapPoint(-3.25f - 0.6f, 1.25f), kCompleteBadge, false, "the first level complete"},
                {"map-won.png", mapPoint(-1 - 0.6f, 0), kCurrentBadge, false, "the second level current"},
                {"plan.png", {238, 160}, kEnemyPanel, false, "the battle plan's rival"},
                {"tournament-win.png", inDialog(60, 230), kWinGold, false, "the round won"},
                {"tournament-win.png", kVictoryStem, kTitleInk, false, "its title, uncovered"},
                {"mine-setup.png", {134, 72}, kMineSetup, false, "the mine's set-up page"},
                {"mine.png", {482, 285}, kMineGrid, false, "the tunnel before the digs"},
                {"out-of-moves.png", {154, 180}, kOutOfMoves, false, "the out-of-moves offer"},
                {"mine-results.png", {52, 306}, kDialogPanel, false, "the round's results"},
                {"adventure.png", {kWidth / 2.0f, 280}, kAdventurePage, false, "the adventure page below its recipes"},
                {"choose.png", {548, 68}, kChoicePanel, false, "the creatures that may go"},
                {"festival.png", kStartNowFace.onPhone(), kStartNowFace.colour(), false, "the festival's start button"},
                {"book.png", kSkipActFace.onPhone(), kSkipActFace.colour(), false, "the first act's skip button, the chapter's banner gone"},
                {"act.png", kCollectFace.onPhone(), kCollectFace.colour(), false, "the act's reward to collect"},
                {"next-act.png", kSkipActFace.onPhone(), kSkipActFace.colour(), false, "the next act's skip button"},
                {"wheel.png", inDialog(145, 80), kWheelLamp, false, "the grand prize under the wheel's pointer"},
                {"prize.png", kWheelCollectFace.onPhone(), kWheelCollectFace.colour(), false, "the prize's collect button"},
                {"neighbours.png", kAdaGift, facePixel(kAcceptFace, kAdaGiftSize, kInAdaGift), false, "Ada's gift button"},
                {"gifts.png", {137, 176}, kCardBody, false, "the gift page's timber"},
                {"recipients.png", tickBox(0, 0) + glm::vec2(0, -1), kTick, false, "Ada ticked"},
                {"news.png", {362, 92}, kAcceptButton, false, "Ada's gift with its accept button"},
                {"accepted.png", {362, 92}, kGiftButton, false, "accepted: the gift back button in its place"},
                {"album.png", {440, 119}, kCardBody, false, "the Ember Drake's tile"},
                {"album-buy.png", {214, 284}, kBuyButtonGreen, false, "the album's coin button"},
                {"album-bought.png", inDialog(36, 246), kBuyButtonGreen, false, "the bought drake's place button"},
                {"visit.png", belowHeader, kVisitorHeader, false, "Ada's name over her valley"},
                {"home.png", belowHeader, kVisitorHeader, true, "home under the player's own header"}};
    play(j, "tour");
    const fs::path frames = temp_ / "tour";
    EXPECT_GT(newlyShown(frames / "placed.png", frames / "nest-selected.png", kNestHaloWall, kHaloWallHalf, kHalo, 8), 60u)
        << "the selected nest's halo along its left wall";
    EXPECT_GT(newlyShown(frames / "placed.png", frames / "nest-selected.png", kSparkles, kSparklesHalf, kSparkleGold, 50), 200u)
        << "the sparkles over the nest";

    const std::vector<std::string> purchases = server_->purchaseCalls();
    EXPECT_EQ(std::count(purchases.begin(), purchases.end(), R"(buyItem {"itemId":1501,"count":1})"), 1) << ::testing::PrintToString(purchases);
    const std::vector<std::string> events = server_->receivedChangeEvents();
    // Every record is dated in the game's present, those after the purchase too.
    const long long today = gameDayStart();
    for (const std::string& event : events) {
        const size_t comma = event.find(',');
        EXPECT_GE(std::atoll(event.c_str() + (comma == std::string::npos ? 0 : comma + 1)), today - 86400) << event;
    }
    std::vector<size_t> order;
    for (const EventCount& step : steps) order.push_back(indexOf(events, step.part));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "each step's first record after the one before\n" << ::testing::PrintToString(events);
    EXPECT_EQ(server_->breedingCalls(), std::vector<std::string>{"1 2 0"});
    const std::vector<std::string> methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "startMining"), 1);
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "bonusSpin"), 1) << "one spin, the day's free one";
    const std::vector<std::string> social = server_->socialCalls();
    EXPECT_EQ(std::count(social.begin(), social.end(), "sendGifts 2201 2001"), 1) << ::testing::PrintToString(social);
    EXPECT_EQ(server_->boardRequests(), std::vector<std::string>{"2001"});
}

}  // namespace journeys
