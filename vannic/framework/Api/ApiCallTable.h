#pragma once
// The server calls, one row each: the operation's name, the server method, how it is
// issued, and its parameters in order. The rows declare the client's operations
// (TavrelApiBase.h, TavrelApi.h) and define them (the .cpp files), so a call's name,
// wire keys and encodings are written once.
//
//   CALL(operation, "serverMethod", Mode, (Kind, wireKey), (Kind, wireKey) ...)
//
// Modes: Blocking (one in flight at a time, queued behind the one in flight),
// NonBlocking (runs at once beside a blocking call), Sync (blocking, sent on the
// calling thread). BlockingPost and NonBlockingPost are those modes for a call that carries
// a password, a receipt or a token: it always travels as a form body, never in the URL.
// Every operation takes the caller's delegate (or nullptr) last.
//
// Kinds, with the argument each takes and what goes on the wire:
//   Int, Long     int32_t, int64_t            a number of that width
//   Bool          bool                        the number 0 or 1
//   Text          String                      the text; the empty text for nil
//   OptText       String                      the text, only when not empty
//   ReqText       String                      the text; nothing at all is sent when it is empty
//   EscText       String                      the text, percent-escaped
//   IntText       int64_t                     the number as decimal text
//   Json          Value                       its JSON text
//   EscJson       Value                       its JSON text, percent-escaped
//   UrlJson       Value                       its JSON text, URL-encoded
//   UrlText       String                      the text, URL-encoded (reserved characters too)
//   ReqBase64     Ref<Data>                   Base64 of the bytes; nothing is sent for none
//   FbToken       (none)                      the social network's access token
//   FbTokenUnlessFinal (none)                 the same, only when isFinalCall is NO and connected
//   PlayerFbId    (none)                      the player record's facebookId
//   IsTablet      (none)                      1 on a tablet, else 0

#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"

// ---- the base client's calls (account and platform) ----
#define TAVREL_API_BASE_CALLS(CALL) \
    CALL(pollForUpdatesWithDelegate, "pollForUpdates", NonBlocking) \
    CALL(facebookLogoutWithDelegate, "facebookLogout", Blocking) \
    CALL(authenticateWithGCPlayerId, "authenticateWithPlatforms", Blocking, (OptText, gcPlayerId), (OptText, fbuid)) \
    CALL(authenticateWithUsername, "authenticateWithCredentials", BlockingPost, (Text, username), (Text, password)) \
    CALL(setAccountName, "setCredentials", BlockingPost, (OptText, accountName), (OptText, email), (OptText, password)) \
    CALL(askForPasswordReset, "sendPasswordReset", BlockingPost, (OptText, email)) \
    CALL(linkToGC, "linkToPlatform", Blocking, (OptText, gcid), (OptText, fbuid)) \
    CALL(setDeviceTokenString, "setDeviceToken", NonBlockingPost, (ReqText, deviceToken))

// ---- the game's calls ----
#define TAVREL_API_CALLS(CALL) \
    CALL(applyChangesWithDelegate, "applyChanges", Blocking) \
    CALL(applyChangesSynchronouslyWithDelegate, "applyChanges", Sync) \
    CALL(resetUserWithDelegate, "resetUser", Blocking) \
    CALL(getBoardForProfileId, "getBoardForProfileId", Blocking, (Text, profileId), (Int, boardVersion)) \
    CALL(getBoardForProfileId, "getBoardForProfileId", Blocking, (Text, profileId)) \
    CALL(switchToBoard, "switchToBoard", Blocking, (Int, boardVersion)) \
    CALL(buyItem, "buyItem", Blocking, (Long, itemId), (Long, count)) \
    CALL(buyCash, "buyCash", Blocking, (Int, fp)) \
    CALL(buyFood, "buyFood", Blocking, (Int, fp)) \
    CALL(buyEnergy, "buyEnergy", Blocking, (Int, fp)) \
    CALL(buySpellstone, "buySpellstone", Blocking, (Int, fp)) \
    CALL(buyCashAmount, "buyCashAmount", Blocking, (Int, cashAmount), (Int, fp), (Int, totalCash)) \
    CALL(buySpellstoneAmount, "buySpellstoneAmount", Blocking, \
         (Int, spellstoneAmount), (Int, fp), (Int, totalSpellstone)) \
    CALL(buyShadowstoneAmount, "buyShadowstoneAmount", Blocking, \
         (Int, shadowstoneAmount), (Int, fp), (Int, totalShadowstone)) \
    CALL(buyCrate, "buyCrate", Blocking, (Int, itemId)) \
    CALL(buyBundle, "buyBundle", Blocking, (Long, itemId)) \
    CALL(processAppleStoreTransactions, "processAppleStoreTransactions", BlockingPost, (Text, transactions)) \
    CALL(processGooglePlayTransactions, "processAndroidMarketTransactions", BlockingPost, (Text, data), (Text, signature)) \
    CALL(expandTimingExpansion, "expandTimingExpansion", Blocking, (Long, expansionId)) \
    CALL(fertilizeTimingExpansionTavrelApi, "fertilizeTimingExpansion", Blocking, (Long, expansionId)) \
    CALL(breedCitizenWithParent1, "breedCitizen", Blocking, \
         (Int, parent1Id), (Int, parent2Id), (Int, x), (Int, z), (Int, itemId), (Int, now), \
         (Bool, isBoosted)) \
    CALL(fightCitizenWithPlayer, "fightCitizen", Blocking, \
         (Int, playerCitizenId), (Int, enemyCitizenId), (Int, x), (Int, z), (Int, itemId), (Int, now)) \
    CALL(bonusSpin, "bonusSpin", Blocking, (Bool, paid), (Int, now)) \
    CALL(getUserScene, "getUserScene", Blocking, (Int, sceneId), (Bool, singleViewPort), (Int, now)) \
    CALL(startMining, "startMining", Blocking, (Int, toolItemId), (Int, startingMoves)) \
    CALL(startHunting, "startHunting", Blocking, (Int, toolItemId), (Int, startingMoves)) \
    CALL(sendGiftsWithItemId, "sendGifts", Blocking, (IntText, itemId), (EscJson, profileIdList)) \
    CALL(sendRequestsWithItemId, "sendRequests", Blocking, (IntText, itemId), (EscJson, profileIdList)) \
    CALL(requestPartWithId, "requestPart", Blocking, (IntText, partId), (EscJson, friendsIds)) \
    CALL(requestTroop, "requestTroop", Blocking, (EscJson, preferredTroops)) \
    CALL(fight, "fight", Blocking, (Text, profileId), (Text, areaId)) \
    CALL(getSideShopForUser, "getSideShop", NonBlockingPost, \
         (Text, profileId), (Text, sideShopDigest), (Bool, withSideShopGroupData), (Text, digest), \
         (Bool, isFinalCall), (FbTokenUnlessFinal, facebookAccessToken)) \
    CALL(getSideShopForUser, "getSideShopWithCost", BlockingPost, \
         (Text, profileId), (Text, sideShopDigest), (Bool, withSideShopGroupData), (Text, digest), \
         (Bool, isFinalCall), (FbTokenUnlessFinal, facebookAccessToken), (Long, restockCost)) \
    CALL(closeHotTip, "closeHotTip", NonBlocking, (ReqText, hotTipId)) \
    CALL(setDeviceToken, "setDeviceToken", NonBlockingPost, (ReqBase64, deviceToken)) \
    CALL(trackRefId, "trackRefId", NonBlocking, (ReqText, refId)) \
    CALL(getLeaderboardWithSignatures, "getLeaderboards", NonBlockingPost, \
         (FbToken, facebookAccessToken), (Text, leaderboardSignatures), (IsTablet, isTablet)) \
    CALL(updateFacebookGameFriends, "updateFacebookGameFriends", Blocking, (UrlJson, facebookGameFriends)) \
    CALL(getVisitorInfo, "getVisitorInfo", Blocking, (Text, profileId)) \
    CALL(karmaListWithDelegate, "getKarmaList", Blocking) \
    CALL(getClanInfoWithDelegate, "getClanInfo", Blocking) \
    CALL(getClanList, "getClanList", Blocking, (Text, keyWord), (Bool, isSearch)) \
    CALL(getClanMemberList, "getClanMemberList", Blocking, (Int, clanId)) \
    CALL(createClan, "createClan", Blocking, (Json, clanData)) \
    CALL(editClan, "editClan", Blocking, (Json, clanData)) \
    CALL(getDefenseLeaderBoard, "getDefenseLeaderBoard", Blocking, (Int, type)) \
    CALL(changeClanUserRole, "changeClanUserRole", Blocking, (Text, userId), (Int, delta)) \
    CALL(removeClanMember, "removeClanMember", Blocking, (Text, userId), (Int, clanId)) \
    CALL(joinClanRequest, "joinClanRequest", Blocking, (Int, clanId)) \
    CALL(processClanRequest, "processClanRequest", Blocking, (Int, clanId), (Text, userId), (Bool, accept)) \
    CALL(inviteToClanWithUserName, "inviteToClanWithUserName", Blocking, (Text, userName)) \
    CALL(inviteToClanWithProfileId, "inviteToClanWithProfileId", Blocking, (Text, profileId)) \
    CALL(processClanInvitation, "processClanInvitation", Blocking, \
         (Int, clanId), (Text, senderProfileId), (Bool, accept)) \
    CALL(nextOpponentBoardWithDelegate, "getNextOpponentBoard", Blocking) \
    CALL(anotherOpponentBoardWithDelegate, "getAnotherOpponentBoard", Blocking) \
    CALL(nextOpponentBoardAfterErrorWithDelegate, "getNextOpponentBoardAfterError", Blocking) \
    CALL(startPveMission, "startPveMission", Blocking, (Int, missionId)) \
    CALL(donateTroops, "donateTroops", Blocking, (Text, profileId), (EscJson, itemsAndCounts)) \
    CALL(donateTroop, "donateTroop", Blocking, (Text, profileId), (Int, itemId), (Int, count)) \
    CALL(revengeOnProfileId, "revengeOnProfileId", Blocking, (Text, profileId), (Int, creationTime)) \
    CALL(refreshArtWithDelegate, "refreshArt", Blocking) \
    CALL(setAccountName, "setAccountName", Blocking, (Text, accountName)) \
    CALL(setUserName, "setUserName", Blocking, (Text, userName)) \
    CALL(setUserAvatar, "setUserAvatar", Blocking, (Text, avatar)) \
    CALL(postComment, "postComment", Blocking, (UrlText, commentText), (Text, profileId)) \
    CALL(deleteComment, "deleteComment", Blocking, (Text, commentId)) \
    CALL(commentsForProfileId, "getComments", NonBlocking, (Text, profileId), (Int, commentRange)) \
    CALL(newsFeedWithDelegate, "getNews2", Blocking) \
    CALL(getAdsWithDelegate, "getAds", NonBlocking) \
    CALL(groupDataWithDelegate, "getGroupData", BlockingPost, (FbToken, facebookAccessToken)) \
    CALL(addNeighborsFromFacebook, "addNeighborsFromFacebookFriends", BlockingPost, \
         (FbToken, facebookAccessToken), (PlayerFbId, facebookId)) \
    CALL(sideShopGroupDataWithDelegate, "getSideShopGroupData", NonBlockingPost, \
         (FbToken, facebookAccessToken), (Text, digest)) \
    CALL(acceptAllGroupInvitesWithDelegate, "acceptAllGroupInvites", Blocking) \
    CALL(removeGroupMember, "removeGroupMember", Blocking, (Text, profileId)) \
    CALL(inviteWithAccountName, "inviteWithAccountName", Blocking, (Text, accountName)) \
    CALL(inviteWithProfileId, "inviteWithProfileId", Blocking, (Text, profileId)) \
    CALL(storedItemsWithDelegate, "getStoredItems", Blocking) \
    CALL(visitIsland, "visitIsland", Blocking, (Text, islandId)) \
    CALL(unlockIsland, "unlockIsland", Blocking, (Text, islandId)) \
    CALL(unlockIsland, "unlockIsland", Blocking, (Text, islandId), (Bool, overrideNeighborWithFp)) \
    CALL(replayIsland, "replayIsland", Blocking, (Text, islandId)) \
    CALL(visitArea, "visitArea", Blocking, (Text, areaId)) \
    CALL(completeUserSceneWithDelegate, "completeUserScene", Blocking) \
    CALL(unlockArea, "unlockArea", Blocking, (Text, areaId), (Bool, overrideGroupSize)) \
    CALL(visitArenaWithDelegate, "visitArena", Blocking) \
    CALL(protect, "protect", Blocking, (Text, profileId), (Int, x), (Int, z), (Int, itemId)) \
    CALL(rob, "rob", Blocking, (Text, profileId), (Int, x), (Int, z), (Int, itemId)) \
    CALL(getFightListWithDelegate, "getFightList", Blocking) \
    CALL(fightHitList, "fightHitList", Blocking, (Text, hitListId)) \
    CALL(getHitListWithDelegate, "getHitList", Blocking) \
    CALL(addToHitList, "addToHitList", Blocking, (Text, profileId), (Int, bounty)) \
    CALL(getHealCostWithDelegate, "getHealCost", Blocking) \
    CALL(getInstalledBinaryListWithDelegate, "getInstalledAppleBinaryList", Blocking) \
    CALL(processFacebookRequestId, "processFacebookRequestId", Blocking, (Json, requestIdData)) \
    CALL(sendFacebookRequest, "sendFacebookRequest", BlockingPost, (Json, requestData), (FbToken, facebookAccessToken)) \
    CALL(sendGameMessage, "sendChatMessage", Blocking, (Text, message), (Int, clanId)) \
    CALL(pollForChatMessages, "pollForChatMessages", NonBlocking, (Text, clanId), (Int, sinceTimestamp)) \
    CALL(pollForInboxMessagesSinceTimestamp, "pollForInboxMessages", NonBlocking, (Int, sinceTimestamp)) \
    CALL(getRemainingBattleTime, "getRemainingBattleTime", Blocking) \
    CALL(repairBoard, "repairBoard", Blocking) \
    CALL(getReplayData, "getReplayData", Blocking, (Text, profileId), (Int, creationTime)) \
    CALL(joinAllianceWarQueue, "joinAllianceWarQueue", Blocking) \
    CALL(getAssaultOpponent, "getAssaultOpponent", Blocking) \
    CALL(loadAllianceWarInfo, "loadAllianceWarInfo", Blocking) \
    CALL(getSuggestedFacebookFriendsWithDelegate, "getSuggestedFacebookFriends", BlockingPost, \
         (FbToken, facebookAccessToken)) \
    CALL(crossGameFacebookInvite, "crossGameFacebookInvite", Blocking, (Json, fbuids)) \
    CALL(getAarkiOffersWithDelegate, "getAarkiOffers", Blocking) \
    CALL(generateHiddenOrders, "generateHiddenOrders", Blocking, (Long, amount)) \
    CALL(generateTrainOrders, "generateTrainOrders", Blocking, (Long, amount), (Int, difficulty)) \
    CALL(getTradingPost, "getTradingPost", NonBlocking, (Text, tradingPostDigest)) \
    CALL(fertilizeTradingPostWithDelegate, "fertilizeTradingPost", Blocking) \
    CALL(getActiveWorldEvent, "getActiveWorldEvent", Blocking) \
    CALL(getActiveWorldEventCommunityCount, "getActiveWorldEventCommunityCount", Blocking) \
    CALL(getActiveDartBoard, "getActiveDartBoard", Blocking) \
    CALL(getBalloonTradeData, "getBalloonTradeData", Blocking) \
    CALL(getSideShopUpgradeForUser, "getSideShopUpgrade", Blocking, (Text, profileId), (Text, sideShopDigest)) \
    CALL(requestItemFromFBUIDs, "requestItemFromFBUIDs", Blocking, (EscJson, fbuids), (Int, itemId)) \
    CALL(blockUser, "block", Blocking, (Text, profileId)) \
    CALL(unblockUser, "unblock", Blocking, (Text, profileId)) \
    CALL(blockedUsersWithDelegate, "getBlockedUsers", Blocking)

class TavrelApiRequestDelegate;

namespace api_detail {
// JSON text of a value; the empty text when it cannot be written.
String jsonText(const Value& value);
// The platform's UTF-8 percent escaping: characters that may not stand in a URL are
// escaped; reserved ones ("&", "=", "/", ":", ...) stay as they are.
String percentEscape(const String& text);
String facebookAccessToken();
bool isFacebookConnected();
String playerFacebookId();
}  // namespace api_detail

// Calls m on every (kind, name) item.
#define API_PARENS ()
#define API_EXPAND(...) API_EXPAND3(API_EXPAND3(API_EXPAND3(API_EXPAND3(__VA_ARGS__))))
#define API_EXPAND3(...) API_EXPAND2(API_EXPAND2(API_EXPAND2(API_EXPAND2(__VA_ARGS__))))
#define API_EXPAND2(...) API_EXPAND1(API_EXPAND1(API_EXPAND1(API_EXPAND1(__VA_ARGS__))))
#define API_EXPAND1(...) __VA_ARGS__
#define API_FOR_EACH(m, ...) __VA_OPT__(API_EXPAND(API_FOR_EACH_STEP(m, __VA_ARGS__)))
#define API_FOR_EACH_STEP(m, item, ...) m item __VA_OPT__(API_FOR_EACH_AGAIN API_PARENS(m, __VA_ARGS__))
#define API_FOR_EACH_AGAIN() API_FOR_EACH_STEP

// ---- declarations: one member operation per row ----
#define API_DECL_Int(name) int32_t name,
#define API_DECL_Long(name) int64_t name,
#define API_DECL_Bool(name) bool name,
#define API_DECL_Text(name) const String& name,
#define API_DECL_OptText(name) const String& name,
#define API_DECL_ReqText(name) const String& name,
#define API_DECL_EscText(name) const String& name,
#define API_DECL_IntText(name) int64_t name,
#define API_DECL_Json(name) const Value& name,
#define API_DECL_EscJson(name) const Value& name,
#define API_DECL_UrlJson(name) const Value& name,
#define API_DECL_UrlText(name) const String& name,
#define API_DECL_ReqBase64(name) const Ref<Data>& name,
#define API_DECL_FbToken(name)
#define API_DECL_FbTokenUnlessFinal(name)
#define API_DECL_PlayerFbId(name)
#define API_DECL_IsTablet(name)
#define API_PARAM_DECL(kind, name) API_DECL_##kind(name)
#define API_DECLARE_CALL(op, method, mode, ...) \
    void op(API_FOR_EACH(API_PARAM_DECL, __VA_ARGS__) const Ref<TavrelApiRequestDelegate>& delegate);

// ---- definitions: write the parameters in order, then issue ----
#define API_PUT_Int(name) p.setInt(name, #name);
#define API_PUT_Long(name) p.setLongLong(name, #name);
#define API_PUT_Bool(name) p.setInt(name ? 1 : 0, #name);
#define API_PUT_Text(name) setNSString(p, name, #name);
#define API_PUT_OptText(name) \
    if (!name.isEmpty()) setNSString(p, name, #name);
#define API_PUT_ReqText(name) \
    if (name.isEmpty()) {     \
        discardParameters();  \
        return;               \
    }                         \
    setNSString(p, name, #name);
#define API_PUT_EscText(name) setNSString(p, api_detail::percentEscape(name), #name);
#define API_PUT_IntText(name) setNSString(p, String::valueOf(static_cast<long>(name)), #name);
#define API_PUT_Json(name) setNSString(p, api_detail::jsonText(name), #name);
#define API_PUT_EscJson(name) setNSString(p, api_detail::percentEscape(api_detail::jsonText(name)), #name);
#define API_PUT_UrlJson(name) setNSString(p, StringUtilPal::urlEncode(api_detail::jsonText(name)), #name);
#define API_PUT_UrlText(name) setNSString(p, StringUtilPal::urlEncode(name), #name);
#define API_PUT_ReqBase64(name)         \
    if (!name || name->length() == 0) { \
        discardParameters();            \
        return;                         \
    }                                   \
    setNSString(p, StringUtilPal::base64Encode(name.get()), #name);
#define API_PUT_FbToken(name) setNSString(p, api_detail::facebookAccessToken(), #name);
#define API_PUT_FbTokenUnlessFinal(name) \
    if (!isFinalCall && api_detail::isFacebookConnected()) setNSString(p, api_detail::facebookAccessToken(), #name);
#define API_PUT_PlayerFbId(name) setNSString(p, api_detail::playerFacebookId(), #name);
#define API_PUT_IsTablet(name) p.setInt(ViewUtil::isTablet() ? 1 : 0, #name);
#define API_PARAM_PUT(kind, name) API_PUT_##kind(name)

#define API_ISSUE_Blocking(method) asyncCallMethod(method, delegate);
#define API_ISSUE_NonBlocking(method) asyncCallMethod(method, delegate);
#define API_ISSUE_Sync(method) syncCallMethod(method, delegate);
#define API_ISSUE_BlockingPost(method) asyncCallMethod(method, delegate);
#define API_ISSUE_NonBlockingPost(method) asyncCallMethod(method, delegate);
// In the class's .cpp: #define API_CLASS TavrelApi, then TAVREL_API_CALLS(API_DEFINE_CALL).
#define API_DEFINE_CALL(op, method, mode, ...)                                                             \
    void API_CLASS::op(API_FOR_EACH(API_PARAM_DECL, __VA_ARGS__) const Ref<TavrelApiRequestDelegate>& delegate) { \
        Dictionary& p = *parameters();                                                                   \
        (void)p;                                                                                         \
        API_FOR_EACH(API_PARAM_PUT, __VA_ARGS__)                                                         \
        API_ISSUE_##mode(method)                                                                         \
    }

// The methods of the NonBlocking rows, as a list of texts.
#define API_NONBLOCKING_Blocking(method)
#define API_NONBLOCKING_Sync(method)
#define API_NONBLOCKING_NonBlocking(method) method,
#define API_NONBLOCKING_BlockingPost(method)
#define API_NONBLOCKING_NonBlockingPost(method) method,
#define API_NONBLOCKING_METHOD(op, method, mode, ...) API_NONBLOCKING_##mode(method)

// The methods of the Post rows, as a list of texts.
#define API_POST_Blocking(method)
#define API_POST_NonBlocking(method)
#define API_POST_Sync(method)
#define API_POST_BlockingPost(method) method,
#define API_POST_NonBlockingPost(method) method,
#define API_POST_METHOD(op, method, mode, ...) API_POST_##mode(method)
