#include "vannic/framework/Social/MessageCenterViewControllerBase.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/NeighborLists.h"
#include "vannic/framework/Social/NeighborRows.h"
#include "vannic/framework/Social/PartRequestViewController.h"
#include "vannic/framework/Social/ProfileViews.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(MessageCenterViewControllerBase)
METHOD("hasNewMessages", &MessageCenterViewControllerBase::hasNewMessages)
METHOD("newMessagesCount", &MessageCenterViewControllerBase::newMessagesCount)
METHOD("unreadNewsCount", &MessageCenterViewControllerBase::unreadNewsCount)
METHOD("refresh", &MessageCenterViewControllerBase::refresh)
METHOD("fetchAll", &MessageCenterViewControllerBase::fetchAll)
METHOD("reset", &MessageCenterViewControllerBase::reset)
METHOD("gameDataDidUpdate:", &MessageCenterViewControllerBase::gameDataDidUpdate)
METHOD("goBack", &MessageCenterViewControllerBase::goBack)
METHOD("dismissed:", &MessageCenterViewControllerBase::dismissed)
METHOD("pageNameToReturn:forActionType:", &MessageCenterViewControllerBase::pageNameToReturn)
METHOD("playTapSound", &MessageCenterViewControllerBase::playTapSound)
METHOD("setSource:", &MessageCenterViewControllerBase::setSource)
METHOD("source", &MessageCenterViewControllerBase::source)
METHOD("setOnBackAnimation:", &MessageCenterViewControllerBase::setOnBackAnimation)
END_METHODS

namespace {
double inboxScale() {
    const double factor = ConfigManager::instance().C_SCALING_FACTOR();
    return factor > 0 ? factor : 1.0;
}

long inboxCount(const Ref<Array>& list) { return list ? static_cast<long>(list->count()) : 0; }

// Entries newer than the last-read time; "createdTime" may come as text.
int32_t inboxNewer(const Ref<Array>& list, int32_t lastRead) {
    int32_t count = 0;
    if (!list) return 0;
    for (const Value& entry : *list)
        if (const Dictionary* record = entry.ptr<Dictionary>(); record && record->objectForKey("createdTime").intValue() > lastRead) ++count;
    return count;
}

int32_t inboxNewest(const Ref<Array>& list, int32_t lastRead) {
    if (!list) return lastRead;
    for (const Value& entry : *list)
        if (const Dictionary* record = entry.ptr<Dictionary>()) lastRead = std::max(lastRead, record->objectForKey("createdTime").intValue());
    return lastRead;
}

Ref<Array> inboxList(const Ref<Array>& held) { return held ? held : Array::array(); }
}  // namespace

MessageCenterViewControllerBase::MessageCenterViewControllerBase() : MessageCenterViewControllerBase("MessageCenterViewController") {}

MessageCenterViewControllerBase::MessageCenterViewControllerBase(const String& nibName) : VannicViewController(nibName, nullptr) {
    attacks_ = Array::mutableArray();
    protectionEvents_ = Array::mutableArray();
    hitlistNews_ = Array::mutableArray();
    source_ = String("");
    headerHeight_ = 32 * inboxScale();
}

MessageCenterViewControllerBase::~MessageCenterViewControllerBase() = default;

void MessageCenterViewControllerBase::viewDidLoad() {
    VannicViewController::viewDidLoad();
    reset();
}

void MessageCenterViewControllerBase::reset() {
    neighborRequestNormalCellSize_ = social_lists::measuredSize("NeighborRequestRowView");
    newsFeedNormalCellSize_ = social_lists::measuredSize("NewsFeedRowView");
    pendingGiftNormalCellSize_ = social_lists::measuredSize("ReceivedGiftRowView");
    const Size separator = social_news::separatorSize();
    separatorCellSize_ = {separator.width * inboxScale(), separator.height * inboxScale()};
    performSelector(CallCenter::getInstanceOfViewController("ProfileViewController").get(), "setProfileId:", {Value(String("me"))});
    if (mainView_) setTableViewDelegate(*mainView_, this);
    refresh();
}

bool MessageCenterViewControllerBase::hasNewMessages() {
    if (!groupInvites_) fetchAll();
    return newMessagesCount() > 0;
}

long MessageCenterViewControllerBase::newMessagesCount() const {
    return inboxCount(groupInvites_) + inboxCount(receivedGifts_) + inboxCount(partRequests_) + inboxCount(boostRequests_) + inboxCount(waterEvents_) +
           inboxCount(attacks_) + inboxCount(protectionEvents_) + inboxCount(hitlistNews_);
}

int32_t MessageCenterViewControllerBase::unreadNewsCount() {
    if (unreadNewsCount_ >= 0) return unreadNewsCount_;
    // The header asks before the inbox ever showed: its lists are read first.
    if (!groupInvites_) fetchAll();
    int32_t count = inboxNewer(partRequests_, lastReadPartRequestTime_) + inboxNewer(boostRequests_, lastReadBoostRequestTime_) +
                    inboxNewer(attacks_, lastReadReceivedAttackTime_) + inboxNewer(protectionEvents_, lastReadProtectionTime_) +
                    inboxNewer(hitlistNews_, lastReadHitListTime_) + inboxNewer(waterEvents_, lastReadWaterTime_);
    if (receivedGifts_)
        for (const Value& entry : *receivedGifts_)
            if (const auto* gift = entry.ptr<ReceivedGiftItem>(); gift && !gift->hasAcceptedGift() && gift->receivedTime() > lastReadReceivedGiftTime_)
                ++count;
    unreadNewsCount_ = count;
    return count;
}

void MessageCenterViewControllerBase::didJumpIntoPage() {
    VannicViewController::didJumpIntoPage();
    lastReadPartRequestTime_ = inboxNewest(partRequests_, lastReadPartRequestTime_);
    lastReadBoostRequestTime_ = inboxNewest(boostRequests_, lastReadBoostRequestTime_);
    lastReadReceivedAttackTime_ = inboxNewest(attacks_, lastReadReceivedAttackTime_);
    lastReadProtectionTime_ = inboxNewest(protectionEvents_, lastReadProtectionTime_);
    lastReadHitListTime_ = inboxNewest(hitlistNews_, lastReadHitListTime_);
    lastReadWaterTime_ = inboxNewest(waterEvents_, lastReadWaterTime_);
    if (receivedGifts_)
        for (const Value& entry : *receivedGifts_)
            if (const auto* gift = entry.ptr<ReceivedGiftItem>(); gift && !gift->hasAcceptedGift())
                lastReadReceivedGiftTime_ = std::max(lastReadReceivedGiftTime_, gift->receivedTime());
    unreadNewsCount_ = 0;
}

void MessageCenterViewControllerBase::didJumpOutOfPage() {
    VannicViewController::didJumpOutOfPage();
    source_ = String("");
}

int32_t MessageCenterViewControllerBase::lastReadTime(const char* list) const {
    const std::string_view name(list);
    if (name == "partRequests") return lastReadPartRequestTime_;
    if (name == "boostRequests") return lastReadBoostRequestTime_;
    if (name == "receivedGifts") return lastReadReceivedGiftTime_;
    if (name == "attacks") return lastReadReceivedAttackTime_;
    if (name == "protectionEvents") return lastReadProtectionTime_;
    if (name == "hitlistNews") return lastReadHitListTime_;
    if (name == "waterEvents") return lastReadWaterTime_;
    return 0;
}

void MessageCenterViewControllerBase::refresh() {
    if (!registered_) {
        registered_ = true;
        GameControllerBase::instance().registerPostGameDataUpdateDelegate("groupInvites", Ref<Object>(this));
        GameControllerBase::instance().registerPostGameDataUpdateDelegate("news", Ref<Object>(this));
    }
    fetchAll();
    if (!isViewLoaded()) return;
    if (backButton_) backButton_->setHidden(onBackAnimation() == 0);
    if (mainView_) mainView_->reloadData();
}

void MessageCenterViewControllerBase::fetchAll() {
    fetchGroupData();
    fetchGiftData();
    fetchPartRequests();
    fetchBoostRequests();
    fetchAttacks();
    fetchProtectionEvents();
    fetchHitListNews();
    fetchWaterEvents();
}

void MessageCenterViewControllerBase::fetchGroupData() { groupInvites_ = inboxList(GameContextBase::instance().groupInvites()); }
void MessageCenterViewControllerBase::fetchGiftData() { receivedGifts_ = inboxList(social_news::newsArray("receivedGifts")); }
void MessageCenterViewControllerBase::fetchPartRequests() { partRequests_ = inboxList(social_news::newsArray("partRequests")); }
void MessageCenterViewControllerBase::fetchBoostRequests() { boostRequests_ = inboxList(social_news::newsArray("boostRequests")); }
void MessageCenterViewControllerBase::fetchWaterEvents() { waterEvents_ = inboxList(social_news::newsArray("waterEvents")); }
void MessageCenterViewControllerBase::fetchAttacks() { fetchConsumed("receivedAttacks", attacks_); }
void MessageCenterViewControllerBase::fetchProtectionEvents() { fetchConsumed("protectionEvents", protectionEvents_); }
void MessageCenterViewControllerBase::fetchHitListNews() { fetchConsumed("hitlistNews", hitlistNews_); }

// Taken out of the news data so the same entries are never added twice; a value that is no
// array is dropped the same way without touching the held list.
void MessageCenterViewControllerBase::fetchConsumed(const char* key, Ref<Array>& list) {
    Ref<Dictionary> news = GameContextBase::instance().news();
    if (!news || !news->containsKey(key)) return;
    const Ref<Array> fresh = news->objectForKey(key).as<Array>();
    if (fresh) {
        Ref<Array> next = fresh->mutableCopy();
        if (news->boolForKey("deltaChange") && list) next->addObjectsFromArray(list.get());
        list = next;
    } else {
        LOG_DIAG("message center: %s that is no list was left out", key);
    }
    if (news->isMutable()) news->removeObjectForKey(key);
    else {
        Ref<Dictionary> copy = news->mutableCopy();
        copy->removeObjectForKey(key);
        GameContextBase::instance().setNews(copy);
    }
}

void MessageCenterViewControllerBase::gameDataDidUpdate(const String&) {
    unreadNewsCount_ = -1;
    refresh();
}

void MessageCenterViewControllerBase::goBack() { PageSupport::switchTo("MainMenuController", static_cast<uint32_t>(onBackAnimation())); }

void MessageCenterViewControllerBase::dismissed(Object*) { PageSupport::switchTo("GameViewController", 2); }

String MessageCenterViewControllerBase::pageNameToReturn(Object*, int32_t actionType) {
    return actionType == 0 ? String("GameViewController") : String("MessageCenterViewController");
}

void MessageCenterViewControllerBase::playTapSound() { PageSupport::playTapSound(); }

const Ref<Array>& MessageCenterViewControllerBase::sectionList(long section) const {
    static const Ref<Array> none;
    switch (section) {
        case 1: return receivedGifts_;
        case 2: return groupInvites_;
        case 3: return partRequests_;
        case 4: return boostRequests_;
        case 5: return waterEvents_;
        default: return none;
    }
}

long MessageCenterViewControllerBase::tableViewNumberOfRowsInSection(UITableView&, long section) { return inboxCount(sectionList(section)); }

Ref<UITableViewCell> MessageCenterViewControllerBase::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    const Ref<Array>& list = sectionList(indexPath.section);
    // A list that shrank since the count (a gift accepted, a request answered) leaves the row empty.
    const bool present = list && indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < list->count();
    switch (indexPath.section) {
        case 1: {
            Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "ReceivedGiftRowView", "ReceivedGiftRowView");
            if (auto* row = cell ? dynamic_cast<ReceivedGiftRowView*>(cell->xibView()) : nullptr) {
                row->setPageSource(nullptr);
                const Ref<ReceivedGiftItem> gift = present ? (*list)[static_cast<size_t>(indexPath.row)].as<ReceivedGiftItem>() : nullptr;
                if (gift) {
                    row->setPageSource(this);
                    row->setWithReceivedGiftItem(gift);
                }
                row->setHidden(!gift);
            }
            return cell;
        }
        case 2: {
            Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "NeighborRequestRowView", "NeighborRequestRowView");
            const Ref<Dictionary> item = social_lists::entryAt(list, indexPath.row);
            if (auto* row = cell ? dynamic_cast<NeighborRequestRowViewBase*>(cell->xibView()) : nullptr) {
                if (item) row->setWithRequestItem(item);
                row->setHidden(!item);
            }
            return cell;
        }
        case 3:
        case 4: {
            Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "PartRequestRowView", "PartRequestRowView");
            const Ref<Dictionary> item = social_lists::entryAt(list, indexPath.row);
            if (auto* row = cell ? dynamic_cast<PartRequestRowView*>(cell->xibView()) : nullptr) {
                if (item) row->setWithRequestItem(item);
                row->setHidden(!item);
            }
            return cell;
        }
        default: {
            Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "NewsFeedRowView", "NewsFeedRowView");
            const Ref<Dictionary> item = social_lists::entryAt(list, indexPath.row);
            if (auto* row = cell ? dynamic_cast<NewsFeedRowView*>(cell->xibView()) : nullptr) {
                if (item)
                    row->setWithProfileId("me", item->nameForKey("fromName"), item->objectForKey("fromId").stringValue(),
                                          item->objectForKey("content").stringValue(), item->objectForKey("storyId").stringValue(),
                                          item->objectForKey("createdTime").intValue());
                row->setHidden(!item);
            }
            return cell;
        }
    }
}

double MessageCenterViewControllerBase::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    double height = newsFeedNormalCellSize_.height;
    if (indexPath.section == 1 || indexPath.section == 3 || indexPath.section == 4) height = pendingGiftNormalCellSize_.height;
    else if (indexPath.section == 2) height = neighborRequestNormalCellSize_.height;
    if (indexPath.row == inboxCount(sectionList(indexPath.section)) - 1) height = height - separatorCellSize_.height + 3;
    return height;
}

Ref<UIView> MessageCenterViewControllerBase::tableViewViewForHeaderInSection(UITableView& table, long section) {
    if (section == 0) {
        Ref<UILabel> label = make<UILabel>();
        ViewArrangement::setScaledFrame(*label, makeRect(0, 0, table.frame().size.width / inboxScale(), 32));
        label->setTextAlignment(UILabel::AlignmentCenter);
        label->setFont(UIFont::systemFontOfSize(std::floor(12 * inboxScale())));
        // The inbox's cream panel shows through: its dark ink, as the rows' texts have.
        label->setTextColor(UIColor::colorWithWhite(0.1f, 1));
        label->setBackgroundColor(UIColor::clearColor());
        label->setText(format(StringFormats::localizedString("S_BASE_YOU_HAVE_X_MESSAGES").c_str(), static_cast<int>(newMessagesCount())));
        return label;
    }
    static const char* const kTexts[] = {"", "S_SECTION_HEADER_PENDING_GIFTS", "S_SECTION_HEADER_NEIGHBOR_REQUESTS",
                                         "S_SECTION_HEADER_MATERIALS_REQUESTS", "S_SECTION_HEADER_BOOSTS_REQUESTS", "S_SECTION_HEADER_NEWS_FEED"};
    static const char* const kImages[] = {"", "section_header_pending_gifts.png", "section_header_neighbor_requests.png",
                                          "section_header_materials_requests.png", "section_header_boosts_requests.png",
                                          "section_header_news_feed.png"};
    if (section < 1 || section > 5) return nullptr;
    Ref<NeighborListHeader> header = make<NeighborListHeader>();
    header->init();
    if (header->headerLabel()) {
        header->headerLabel()->setText(StringFormats::localizedString(kTexts[section]));
        if (header->editButton()) header->editButton()->setHidden(true);
        return header;
    }
    return make<UIImageView>(UIImage::nonCachedImageNamed(kImages[section]));
}

double MessageCenterViewControllerBase::tableViewHeightForHeaderInSection(UITableView&, long section) {
    if (section >= 1 && section <= 5 && inboxCount(sectionList(section)) == 0) return 0;
    return headerHeight_ > 0 ? headerHeight_ : 32;
}
