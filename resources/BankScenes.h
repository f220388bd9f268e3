#pragma once

#include "platform/uikit/UINib.h"
#include "platform/uikit/UIViewController.h"

namespace kovaline {

// The scene builders of the storyboard "Main" behind the bank and usable-data tabs: the data-bank
// summary "BankNewViewController", root of the bank tab, and the detail "BankViewController" it
// opens, both with their segues to drawing and giving data, and the nib of the detail's header
// pages; the usable data "ValidDataViewController", root of the usable-data tab, and the
// last-month transfer "SaveDataViewController" it opens.
class BankScenes {
public:
    static constexpr const char* kBankScene = "BankNewViewController";
    static constexpr const char* kDetailScene = "BankViewController";
    static constexpr const char* kDetailSegue = "segue_bank_detail";
    static constexpr const char* kUsableScene = "ValidDataViewController";
    static constexpr const char* kTransferScene = "SaveDataViewController";
    static constexpr const char* kTransferSegue = "segue_save_data";
    static constexpr const char* kDrawScene = "DrawDataViewController";
    static constexpr const char* kSendScene = "SendListAllViewController";
    static constexpr const char* kTitle = "流量银行";

    static void buildBankView(UIViewController& owner);
    static void buildBankDetailView(UIViewController& owner);
    static UINib::Objects buildBankHeaderView(const std::shared_ptr<NSObject>& owner);
    static void buildUsableDataView(UIViewController& owner);
    static void buildTransferView(UIViewController& owner);
};

}
