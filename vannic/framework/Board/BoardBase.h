#pragma once
// One board: the rectangle of ground the player builds on (server units, 120 to a grid
// unit), its ordered cells, the player's expansions of it, its citizens and its features.
// The server sends a board as a JSON object; its cells and user expansions arrive as two
// compact texts (serializedCells, serializedUserExpansions), decoded when set. The board
// answers where things stand and may stand, the neighbour masks of roads, rivers, walls
// and water, its expansion state, rating scores and happiness. Main thread only.

#include <cstdint>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "vannic/framework/Shell/ShellModel.h"

class BoardRating;
class CellBase;
class CitizenBase;
class DriveModel;
class Expansion;
class ItemBase;
class PathFinder;
class Timer;
class UserExpansion;

#define BOARD_BASE_FIELDS(F, G, S, A)                                  \
    F(int32_t, x, setX)                                                \
    F(int32_t, z, setZ)                                                \
    F(int32_t, width, setWidth)                                        \
    F(int32_t, height, setHeight)                                      \
    F(int32_t, boardType, setBoardType)                                \
    F(int32_t, weather, setWeather)                                    \
    F(String, background, setBackground)                               \
    F(Mutable<Array>, skins, setSkins)                                 \
    G(int32_t, boardVersion, setBoardVersion)                          \
    A(String, serializedCells, setSerializedCells)                     \
    A(String, serializedUserExpansions, setSerializedUserExpansions)

// The kinds of board feature.
enum class BoardFeatureType : int32_t { Wall = 0, Ground = 1 };

class BoardBase : public ModelObject {
    DECLARE_SHELL_MODEL(BoardBase, ModelObject, BOARD_BASE_FIELDS)
public:
    using CellList = std::vector<Ref<CellBase>>;

    BoardBase();
    ~BoardBase() override;

    // The game context's own board, and the board on show.
    static Ref<BoardBase> ownBoard();
    static Ref<BoardBase> currentBoard();

    // ---- loading ----
    // Records "[id#]x,z,itemId,startTime[,flags[,secondaryItemId,state[,data...]]]" joined by
    // ";": the cells are replaced by one cell per well-formed record (others are logged and
    // skipped). The data is JSON escaped for the record ("\u003B" for ";", ' for ").
    // Records "expansionId,matureTime[,state]" joined by ";" replace the user expansions.
    void prepare() { isReady_ = true; }
    bool isPrepared() const { return isReady_; }

    // ---- cells: the board owns them; order decides which of several matches is found ----
    const CellList& cells() const { return cells_; }
    CellList& mutableCells() { return cells_; }
    void addCell(const Ref<CellBase>& cell);
    // NO when the cell is not on the board.
    bool removeCell(const CellBase* cell);

    // Positional look-ups, over selectable cells: the first match, or nil.
    Ref<CellBase> cellAtServerPoint(int32_t x, int32_t z) const;
    Ref<CellBase> exactCellAtServerPoint(int32_t x, int32_t z, int32_t itemId) const;
    Ref<CellBase> exactCellAtPoint(const Vertex& point) const;
    Ref<CellBase> exactCellAtPoint(const Vertex& point, int32_t itemId) const;
    // The first cell whose footprint covers the half-unit square at the point.
    Ref<CellBase> cellAtPoint(const Vertex& point) const;
    // Like cellAtPoint, and small items also answer taps just outside their footprint.
    Ref<CellBase> approximateCellAtPoint(const Vertex& point) const;
    // Fences only at their exact point.
    Ref<CellBase> targetCellAtPoint(const Vertex& point, int32_t itemId) const;

    // By item, over all cells: every rotation of the item counts as the item.
    std::vector<Ref<CellBase>> allCellsWithItemId(int32_t itemId) const;
    Ref<CellBase> firstCellWithItemId(int32_t itemId) const;
    Ref<CellBase> randomCellWithItemId(int32_t itemId) const;

    // Counts by the decimal unrotated item id: cells not under construction, and of those
    // the ones neither in preparation nor incomplete.
    virtual Ref<Dictionary> itemCounts() const;
    Ref<Dictionary> completedItemCounts() const;

    // ---- citizens, by the decimal text of their id ----
    const Ref<Dictionary>& citizens() const { return citizens_; }
    virtual int32_t nextAvailableCitizenId() const;
    Ref<CitizenBase> findCitizen(int32_t citizenId) const;
    bool hasCitizen(int32_t citizenId) const;
    void addCitizen(const Ref<CitizenBase>& citizen);
    void removeCitizen(int32_t citizenId);
    // A new citizen of the game's class with the next free id, added.
    Ref<CitizenBase> createCitizen(int32_t itemId);
    void refreshAllCitizens();

    // ---- features: "WallFeature", "GroundFeature"; unknown types are logged and ignored ----
    static String featureTypeToString(int32_t featureType);
    const Ref<Dictionary>& boardFeatures() const { return boardFeatures_; }
    void addBoardFeature(const Ref<DriveModel>& feature, int32_t featureType);
    Ref<DriveModel> boardFeatureForType(int32_t featureType) const;

    // ---- views ----
    void refreshAllCells();
    // The features' views.
    void refreshView();
    // Drops every drive star the board's objects made and stops a pending refresh.
    void clearAssociatedView();

    // ---- small queries ----
    virtual String imagePrefixForBoard() const { return String(""); }
    String stringWithBoardPrefix(const String& text) const;
    int32_t permitItemId(const Expansion* expansion) const;
    bool isFlexBlockCostEnabled(const Expansion* expansion) const;
    virtual bool canShowItemModifyViewForCell(const CellBase* cell) const;
    bool isValidCell(const CellBase* cell) const { return cell != nullptr; }
    virtual bool itemIsCurrency(int32_t itemId) const { return false; }
    virtual bool isPointEmpty(const Vertex& point) const { return false; }
    virtual void setupPathfinder() {}
    // The walking avatars' path finder; nil: no board of this game sets one up.
    virtual PathFinder* pathFinder() const { return nullptr; }
    virtual void reconstructScene() {}

    // ---- geometry ----
    Rect rect() const { return makeRect(x_, z_, width_, height_); }
    // The base rectangle widened by every completed block expansion; cached.
    Rect boundingBox();
    // Whether the item's footprint at the grid point, grown by the buffer (server units),
    // lies on the board at the time: inside the box and clear of blocks not yet open.
    bool isOnBoard(const Vertex& point, const ItemBase* item);
    bool isOnBoard(const Vertex& point, const ItemBase* item, int32_t time, int32_t buffer = 0);
    bool isOnLeftEdgeOfBoard(const Vertex& point) const;
    bool isOnRightEdgeOfBoard(const Vertex& point) const;
    // Whether the segment between the grid points runs along the outer edge of the
    // playable area.
    bool isLineSegmentOnBoardPeripheral(const Vertex& point1, const Vertex& point2);
    static int32_t indexForCell(const CellBase& cell, int32_t x, int32_t z);
    static int32_t waterIndexForCell(const CellBase& cell, int32_t x, int32_t z);
    // Recomputes the road, river, wall and water neighbour masks of every cell.
    void updateRoadCells();
    void setCellsToBoardType(int32_t boardType);

    // ---- expansions ----
    const Ref<Dictionary>& userExpansions() const { return userExpansions_; }
    // The game data's expansions of this board's version, by their decimal id.
    Ref<Dictionary> getExpansions() const;
    Ref<Expansion> getExpansion(int64_t expansionId) const;
    Ref<UserExpansion> userExpansion(int64_t expansionId) const;
    void addUserExpansion(const Ref<UserExpansion>& userExpansion);
    int32_t completedUserExpansionCount() const;
    int32_t countOfEnabledUserExpansions() const;
    // The expansion under way, or nil.
    Ref<UserExpansion> incompleteUserExpansion();
    Ref<UserExpansion> incompleteTimingUserExpansion() const;
    virtual void handleCompletedExpansion(const Ref<UserExpansion>& userExpansion) {}
    // The next block when blocks are bought one by one, or nil.
    Ref<Expansion> nextExpansion();
    virtual bool isAdjacentExpansion(const Expansion* expansion) const;
    virtual bool checkExpansionRequirement(const Expansion* expansion) const { return true; }
    virtual Ref<Dictionary> customParamInfo(const String& key) const { return {}; }
    // The blocks that may be bought next; cached.
    virtual Ref<Array> nextExpansions();
    // "numPermits", "favorCost", "cost", "groupSize" and "maturity" of opening the block.
    Ref<Dictionary> addBlockExpansionCost(int64_t expansionId);
    const Ref<Dictionary>& onBoardExpansions() const { return onBoardExpansions_; }
    const Ref<Dictionary>& expansionRewards() const { return expansionRewards_; }
    void initOnBoardExpansions();
    void updateOnBoardBlockExpansions();
    void updateExpansionRewards();
    // Forgets the caches and rebuilds the expansion objects; runs again by itself one
    // second after the expansion under way matures.
    virtual void refreshOnBoardExpansions();
    virtual void refreshOnBoardExpansionsView();
    // Each on-board expansion finishes when it shows its construction, else offers itself.
    virtual void completeOrExpandOnBoardExpansions();
    void refreshBlockExpansionRewardsView();
    void resetQuestCache();
    virtual void expansionUpdated() {}
    bool hasPendingExpansionRefresh() const;

    // ---- rating, happiness and placement ----
    // The board's own measures, index-aligned with a rating's parameters.
    virtual Ref<Array> specificRatingParameters() const { return {}; }
    Ref<BoardRating> getClosestBoardRating(int64_t level) const;
    // One percentage per rating parameter; nil while the rating is switched off.
    Ref<Array> updateBoardRatingScores(int64_t level) const;
    int64_t happiness() const;
    // A grid point at which the item may be placed, by a raster scan of the playable area.
    Vertex recommendedPointForItem(int32_t itemId);
    Ref<CellBase> storageWithType(int32_t storageType) const;

protected:
    // The id after the highest one in use; 0, with a log line, when the highest is the
    // largest id there is (server data can hold any id).
    static int32_t citizenIdAfter(int32_t highest);
    // The on-board expansion object and the block reward of an expansion.
    virtual Ref<DriveModel> makeOnBoardExpansion(int64_t expansionId);
    virtual Ref<DriveModel> makeBlockExpansionReward(int64_t expansionId);

private:
    void scheduleExpansionRefresh(double delay);
    void cancelExpansionRefresh();
    void forgetExpansionCaches();

    CellList cells_;
    Ref<Dictionary> userExpansions_;
    Ref<Dictionary> citizens_;
    Ref<Dictionary> boardFeatures_;
    Ref<Dictionary> onBoardExpansions_;
    Ref<Dictionary> expansionRewards_;
    Rect boundingBox_;
    Ref<UserExpansion> cachedIncompleteUserExpansion_;
    Ref<Expansion> cachedNextExpansion_;
    Ref<Array> cachedNextExpansions_;
    Ref<Timer> refreshTimer_;
    bool isReady_ = false;
};

// Whether the rectangles touch along a side over a positive length (not only at a corner).
bool boardRectsShareEdge(const Rect& r1, const Rect& r2);
void boardRectToGridUnits(Rect& rect);
void boardPointToGridUnits(Point& point);
