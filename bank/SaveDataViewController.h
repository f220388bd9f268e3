#pragma once

#include "platform/uikit/UITableViewCell.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>

// Moves last month's left-over data into the data bank on the user's confirmation. Its rows
// only describe the kinds of data that move; nothing is asked of the service until the confirm
// button is tapped.
class SaveDataViewController : public SUBaseViewController {
public:
    void viewDidLoad() override;
    void loadLastDataView() { }
    // The confirm button: asks the service for the transfer (flowtobank).
    void onSureClicked(UIControl& sender);

    // Outlets of the storyboard: the static rows.
    struct Outlets {
        std::weak_ptr<UITableViewCell> cellLocalData;
        std::weak_ptr<UITableViewCell> cellInnerData;
        std::weak_ptr<UITableViewCell> cellOuterData;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

private:

    Outlets outlets_;
};
