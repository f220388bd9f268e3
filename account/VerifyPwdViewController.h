#pragma once

#include "platform/uikit/UITableViewController.h"

// The list of ways to prove one's identity before the gesture pattern is replaced: its first
// row opens the gesture-lock screen in change mode (the old pattern is the proof); the SMS check
// is reached through the storyboard's segue of another row.
class VerifyPwdViewController : public UITableViewController {
public:
    static constexpr const char* kSmsCheckSegue = "segue_verity_phone";

    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
