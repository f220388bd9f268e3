#pragma once

#include "platform/uikit/UIViewController.h"

namespace kovaline {

// The scene builders of the storyboard "Main" for the recipient pickers: the full picker
// "SendListAllViewController" and the recent-recipient picker "SendListViewController", each a
// search bar, a cancel button, the lettered table with its cell "table_cell_user" and the
// no-match view whose button checks the typed number; and their red-packet forms
// "SendRPListAllViewController" and "SendRPListViewController", which add the carousel of the
// chosen, the link that reviews them and the confirm button.
class PickerScenes {
public:
    static constexpr const char* kFullTitle = "选择好友";
    static constexpr const char* kRecentTitle = "最近联系人";
    static constexpr const char* kMultiTitle = "发红包给好友";

    static void buildFullPickerView(UIViewController& owner);
    static void buildRecentPickerView(UIViewController& owner);
    static void buildMultiPickerView(UIViewController& owner);
    static void buildRecentMultiPickerView(UIViewController& owner);
};

}
