#pragma once
// The game's answers to what the API client asks: the game controller's game-data steps,
// actions and connection-error count, the board's cached items, resumed downloads and the device
// identifier, the dialogs of server messages and the social network's token.

#include "vannic/framework/Api/ApiServices.h"

class LumoraApiServices : public ApiServices {
    DECLARE_CLASS(LumoraApiServices, ApiServices)
public:
    LumoraApiServices() = default;

    void preUpdateGameData(const Ref<Dictionary>& gameData) override;
    void postUpdateGameData(const Ref<Dictionary>& gameData) override;
    void flushPendingStateChanges() override;
    bool shouldShowConnectionErrorOnApplyChanges() override;
    void resetConnectionErrorCount() override;
    void clearCachedItemsOfBoard() override;
    void resumeDownloads() override;
    // The log core's track ids, from the player record as it stands before the answer.
    void refreshTrackId() override;
    // The game context's device identifier; it travels only inside the encrypted "q".
    String deviceUuid() const override;
    // The dialog manager shows what the message describes.
    void showDialogIfNeededWithCallResult(const Ref<Dictionary>& message) override;
    // The shared social-network helper's, when there is one.
    String facebookAccessToken() const override;
    bool isFacebookConnected() const override;
};
