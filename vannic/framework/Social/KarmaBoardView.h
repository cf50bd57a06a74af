#pragma once
// The karma board of the social page: the server's karma list in the order received, one row
// a player (avatar, name, level, karma, happiness, a visit button) under a hint row. The list
// is asked for again only when the one held is 20 seconds old.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define KARMA_BOARD_VIEW_FIELDS(F)                                     \
    F(Ref<UITableView>, karmaBoardTable, setKarmaBoardTable)           \
    F(Ref<UILabel>, emptyRowViewColorLabel, setEmptyRowViewColorLabel) \
    F(Ref<Array>, karmaList, setKarmaList)

class KarmaBoardView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(KarmaBoardView, XibView, KARMA_BOARD_VIEW_FIELDS)
public:
    KarmaBoardView() = default;
    static constexpr int64_t kKarmaListTimeout = 20;
    // Measures the rows.
    void init() override;
    void refresh();
    void fetchKarmaList();
    // Whatever the answer, the list is what the game context holds now.
    void didReceiveKarmaList(const Ref<Dictionary>& result);
    bool allowIPadScaling() const override { return true; }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

    Size normalCellSize() const { return normalCellSize_; }
    Size separatorCellSize() const { return separatorCellSize_; }

private:
    long entryCount() const { return karmaList_ ? static_cast<long>(karmaList_->count()) : 0; }
    void reloadTable();
    void showReceivedKarmaList();

    Size normalCellSize_{};
    Size separatorCellSize_{};
    Size headerCellSize_{};
};

#define KARMA_ROW_VIEW_BASE_FIELDS(F)                          \
    F(Ref<Q7ImageView>, avatarImageView, setAvatarImageView)   \
    F(Ref<UILabel>, nameLabel, setNameLabel)                   \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                 \
    F(Ref<UIImageView>, karmaStarsView, setKarmaStarsView)     \
    F(String, profileId, setProfileId)                         \
    F(Ref<UIButton>, visitButton, setVisitButton)              \
    F(Ref<UIImageView>, backgroundImage, setBackgroundImage)   \
    F(Ref<UIImageView>, separatorImage, setSeparatorImage)

class KarmaRowViewBase : public XibView {
    DECLARE_MODEL(KarmaRowViewBase, XibView, KARMA_ROW_VIEW_BASE_FIELDS)
public:
    KarmaRowViewBase() = default;
    virtual void setWithKarmaItem(const Ref<Dictionary>& item);
    void visit(Object* sender);
};
