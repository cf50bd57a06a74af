#pragma once
// The board's answers to what the layers below it ask: items and loot read cells, count
// items on the board, cut quantities by the material limit and grant rewards; change
// events find cells and citizens; the game context reaches its boards; the API client
// clears the cells' cached items. Installed by the game's start-up
// (registerLumoraBoardClasses).

#include "vannic/framework/Api/ApiServices.h"
#include "vannic/framework/ChangeEvents/ChangeEventServices.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/lumora/GameContextItemServices.h"

class BoardItemServices : public ItemServices {
    DECLARE_CLASS(BoardItemServices, ItemServices)
public:
    BoardItemServices() = default;

    Ref<Object> cellAtServerPoint(int32_t x, int32_t z) const override;
    bool cellFacts(const Object& cell, CellFacts& facts) const override;
    void setLootedCount(Object& cell, int32_t count) const override;
    int32_t numItems(const String& predicateSelector) const override;
    int64_t quantityWithMaterialLimit(int64_t quantity, const Object& item) const override;
    int64_t limitIncrease(const Object& item) const override;
    void addReward(int32_t kind, int64_t value, const Rect& rect) const override;
    void addItemReward(int32_t itemId, int64_t quantity, const Rect& rect, bool checkStorage) const override;
};

class BoardChangeEventServices : public ChangeEventServices {
    DECLARE_CLASS(BoardChangeEventServices, ChangeEventServices)
public:
    BoardChangeEventServices() = default;

    Ref<Object> cellAt(int32_t x, int32_t z, int32_t itemId) const override;
    int32_t secondaryItemIdOfCell(const Object& cell) const override;
    Ref<Object> citizenWithId(int32_t citizenId) const override;
    int32_t itemIdOfCitizen(const Object& citizen) const override;
};

class BoardGameContextServices : public GameContextItemServices {
    DECLARE_CLASS(BoardGameContextServices, GameContextItemServices)
public:
    BoardGameContextServices() = default;

    void setCellsToBoardType(Object& board, int32_t boardType) const override;
    int32_t boardVersion(const Object& board) const override;
};

class BoardApiServices : public ApiServices {
    DECLARE_CLASS(BoardApiServices, ApiServices)
public:
    BoardApiServices() = default;

    void clearCachedItemsOfBoard() override;
};
