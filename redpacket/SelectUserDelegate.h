#pragma once

#include "core/model/ZAVUser.h"

#include <memory>
#include <vector>

class SelectedUserViewController;

// Hears how the chosen-recipients popup ended; both calls are optional and hand back the
// picker's own selection list.
class SelectUserDelegate {
public:
    using Users = std::vector<std::shared_ptr<ZAVUser>>;

    virtual ~SelectUserDelegate() = default;
    virtual void selectUserViewControllerDidCancel(SelectedUserViewController&, const std::shared_ptr<Users>&) { }
    virtual void selectUserViewControllerDidFinished(SelectedUserViewController&, const std::shared_ptr<Users>&) { }
};
