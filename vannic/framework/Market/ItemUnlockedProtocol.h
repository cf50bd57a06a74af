#pragma once
// A screen that wants to hear when the player unlocked an item early: the market screens,
// which refresh their page and the premium balance shown.

class ItemBase;

class ItemUnlockedProtocol {
public:
    virtual ~ItemUnlockedProtocol() = default;
    virtual void itemWasUnlocked(ItemBase* item) = 0;
};
