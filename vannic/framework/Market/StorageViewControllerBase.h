#pragma once
// The storage screen's base: the player's stored records (neither collection nor virtual
// items), most recently stored first, laid out page by page like the market's items, each
// by a view that takes the record ("setupWithObject:"). Picking a constructable part only
// says it is used for building; any other item goes to the game screen for placing.
// Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/UIToolkit/XibView.h"

class StorageViewControllerBase : public MarketViewControllerBase {
    DECLARE_CLASS(StorageViewControllerBase, MarketViewControllerBase)
public:
    static constexpr int32_t kStorageMode = 10;

    explicit StorageViewControllerBase(const String& nibName);

    void viewDidLoad() override;
    void refreshForCategoryHelper(int32_t category, int32_t subcategory) override;
    void itemSelected(int32_t itemId, bool fromCustomizeDialog) override;
    // Into the game screen's placing mode from storage.
    virtual void unstoreItem(const ItemBase& item);
    void dismissed();
    // Some stored item with a count that the market would list.
    bool hasStoredItems() const;
    // Reloads the stored items from the server; what is stored stays until the answer.
    void hardRefresh();
    void refreshFromServerCallResult(const Ref<Dictionary>& result);
    // The stored items count as stale.
    static void dirtyStorage();

    // The listed records: neither collection nor virtual items, newest first.
    static std::vector<Ref<UserItem>> storedRecords(const Dictionary* storedItems);
    // The class of the record views, and the space between them.
    virtual const ClassInfo* recordViewClass() const = 0;
    virtual double spaceBetweenItems() const { return 0; }

    const std::vector<Ref<UserItem>>& records() const { return records_; }
    const std::vector<Ref<XibView>>& recordViews() const { return recordViews_; }

private:
    void layOutRecords();
    std::vector<Ref<UserItem>> records_;
    std::vector<Ref<XibView>> recordViews_;
    std::vector<Ref<XibView>> idleViews_;
};
