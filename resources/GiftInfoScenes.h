#pragma once

class UIViewController;

namespace kovaline {

// The scene builders of the storyboard "Main" for the packet details: a received packet with its
// thank-you area "RecGiftInfoViewController" (cell "table_cell_rev_user") and a sent packet
// "SendGiftInfoViewController" (cell "table_cell_send_user").
class GiftInfoScenes {
public:
    static constexpr const char* kReceivedTitle = "红包详情";
    static constexpr const char* kSentTitle = "红包详情";
    // The status line of a received packet the user did not get a share of.
    static constexpr const char* kStatusText = "来晚了，红包已被领完";
    static constexpr const char* kStampImage = "img_rp_all_taken";
    static constexpr const char* kLuckiestImage = "icon_rp_luckiest";

    static void buildReceivedView(UIViewController& owner);
    static void buildSentView(UIViewController& owner);
};

}
