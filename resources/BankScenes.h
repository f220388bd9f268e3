#pragma once

#include "platform/uikit/UIViewController.h"

namespace kovaline {

// The scene builders of the storyboard "Main" behind the bank tab: the data-bank summary
// "BankNewViewController", root of the tab, with its segues to drawing and giving data, and the
// flow records "DataRecordViewController".
class BankScenes {
public:
    static constexpr const char* kBankScene = "BankNewViewController";
    static constexpr const char* kDrawScene = "DrawDataViewController";
    static constexpr const char* kSendScene = "SendListAllViewController";
    static constexpr const char* kRecordsScene = "DataRecordViewController";
    static constexpr const char* kTitle = "流量银行";
    static constexpr const char* kRecordsTitle = "流量记录";

    static void buildBankView(UIViewController& owner);
    static void buildRecordsView(UIViewController& owner);
};

}
