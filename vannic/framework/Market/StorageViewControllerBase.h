#pragma once
// The storage screen's base: the player's stored records (neither collection nor virtual
// items), most recently stored first, on the market's paged grid: only the three pages
// around the one shown hold views, the others go back to a cache per view class. Each
// view takes its record ("setupWithObject:"). Picking a constructable part only says it is
// used for building; any other item goes to the game screen for placing. Main thread only.

#include <cstdint>
#include <map>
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

    int32_t rowsPerPage() const override { return 2; }
    double spacePerIndex() const override { return 0; }
    double leftMargin() const override { return 9; }
    String getDefaultItemViewClass() const override { return "StorageItemView"; }

    void setTitleImage(Q7ImageView* imageView, CategorySlot* slot) override;
    void setTitleLabel(UILabel* label, Q7ImageView* imageView, CategorySlot* slot) override;
    // Every listed record, whatever the category.
    void populateCurrentItemListWithCategory(int64_t category, int64_t subcategory) override;
    void refreshForCategoryHelper(int32_t category, int32_t subcategory) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void didJumpOutOfPage() override;
    void didReceiveMemoryWarning() override;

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

    // One entry per listed record: its view while in the loaded window, else nil.
    const std::vector<Ref<XibView>>& recordViews() const { return recordViews_; }
    // A view of the default class, from the cache when it holds one.
    Ref<XibView> dequeueRecordView();

private:
    // The three pages around the virtual page hold views, the rest go to the cache.
    void applyRecordWindow(int64_t virtualPage);
    void dropRecordViews();
    std::vector<Ref<XibView>> recordViews_;
    std::map<const ClassInfo*, std::vector<Ref<XibView>>> recordCache_;
    int64_t windowFirst_ = -1, windowEnd_ = -1;
};
