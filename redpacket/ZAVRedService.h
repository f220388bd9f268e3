#pragma once

#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVRedPaper.h"
#include "platform/foundation/NSObject.h"
#include "redpacket/GetRedPaperViewControllerDelegate.h"
#include "redpacket/PacketGrabFlow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Tells the user of red packets waiting and of data other phones sent. The core calls
// `onCheckRedPaper` every minute in the foreground, on return to the foreground and after each
// login; when the check finds something to show, the grab popup covers the tab controller. As
// the popup's delegate the service grabs a packet through its `PacketGrabFlow`, with the opening
// over the tab controller and the detail on the selected tab, or opens the received list or the
// records.
class ZAVRedService : public NSObject, public GetRedPaperViewControllerDelegate {
public:
    static constexpr const char* kPopupScene = "GetRedPaperViewController";
    static constexpr const char* kGiftScene = "DataGiftViewController";
    static constexpr const char* kRecordsScene = "DataRecordViewController";

    static std::shared_ptr<ZAVRedService> sharedService();

    // Starts one check; safe at any time on the main thread, also while one is outstanding.
    void onCheckRedPaper();

    void didClickedGetRedPaper(const std::shared_ptr<ZAVRedPaper>& redPaper) override;
    void didClickedGetRedPapers() override;
    void didFinishedGetRedPaper() override;
    void didClickedGetFlow(const ZAVGetRedPaper::BalanceList& balanceList) override;

    // The last successful check's result; a failed check keeps it.
    const std::shared_ptr<ZAVGetRedPaper>& redPapers() const { return redPapers_; }

private:
    void checked(int32_t code, const std::optional<std::string>& message, const std::shared_ptr<ZAVGetRedPaper>& result);
    void showPopup();
    // The opening covers the tab controller; the detail goes on the selected tab.
    static kovaline::PacketGrabFlow::Places grabPlaces();

    std::shared_ptr<ZAVGetRedPaper> redPapers_;
    std::shared_ptr<kovaline::PacketGrabFlow> grab_ = kovaline::PacketGrabFlow::create(&ZAVRedService::grabPlaces);
};
