#pragma once

#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRushResult.h"
#include "platform/foundation/NSObject.h"
#include "redpacket/GetRedPaperViewControllerDelegate.h"
#include "redpacket/ZAVGetRedPaperAnimationDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Tells the user of red packets waiting and of data other phones sent. The core calls
// `onCheckRedPaper` every minute in the foreground, on return to the foreground and after each
// login; when the check finds something to show, the grab popup covers the tab controller. As
// the popup's delegate the service grabs a packet (one request per tap), plays the opening
// animation and opens the received-packet detail, or opens the received list or the records.
class ZAVRedService : public NSObject,
                      public GetRedPaperViewControllerDelegate,
                      public ZAVGetRedPaperAnimationDelegate {
public:
    static constexpr const char* kPopupScene = "GetRedPaperViewController";
    static constexpr const char* kDetailScene = "RecGiftInfoViewController";
    static constexpr const char* kGiftScene = "DataGiftViewController";
    static constexpr const char* kRecordsScene = "DataRecordViewController";
    static constexpr long kReceivedTab = 1;
    static constexpr int32_t kExpiredCode = -228;

    static std::shared_ptr<ZAVRedService> sharedService();

    // Starts one check; safe at any time on the main thread, also while one is outstanding.
    void onCheckRedPaper();

    void didClickedGetRedPaper(const std::shared_ptr<ZAVRedPaper>& redPaper) override;
    void didClickedGetRedPapers() override;
    void didFinishedGetRedPaper() override;
    void didClickedGetFlow(const ZAVGetRedPaper::BalanceList& balanceList) override;
    void didFinishGetRedPaperAnimation() override;

    // The last successful check's result; a failed check keeps it.
    const std::shared_ptr<ZAVGetRedPaper>& redPapers() const { return redPapers_; }
    void setRedPapers(std::shared_ptr<ZAVGetRedPaper> redPapers) { redPapers_ = std::move(redPapers); }

private:
    void checked(int32_t code, const std::optional<std::string>& message, const std::shared_ptr<ZAVGetRedPaper>& result);
    void showPopup();
    void grabbed(const std::shared_ptr<ZAVRedPaper>& packet, int32_t code, const std::optional<std::string>& message,
        const std::shared_ptr<ZAVRushResult>& result);
    void playOpening();
    // Pushes the received-packet detail of the packet onto the selected tab.
    void openDetail(const std::shared_ptr<ZAVRedPaper>& packet, const std::shared_ptr<ZAVRushResult>& result, bool isExpired);

    std::shared_ptr<ZAVGetRedPaper> redPapers_;
    std::shared_ptr<ZAVRedPaper> dumpRedPaper_;
    std::shared_ptr<ZAVRushResult> dumpRushResult_;
    // A grab is outstanding: a further tap on the open button sends nothing.
    bool grabbing_ = false;
};
