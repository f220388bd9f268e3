#pragma once

#include "core/model/ZAVUser.h"
#include "redpacket/SelectUserDelegate.h"

namespace kovaline {

// What the pickers and the chosen-recipients popup ask of a list of chosen recipients.
class RecipientList {
public:
    using Users = SelectUserDelegate::Users;

    // Whether the list holds the user's number.
    static bool holds(const Users& users, const ZAVUser& user);
    // Takes every entry of the user's number out of the list.
    static void removeAll(Users& users, const ZAVUser& user);
};

}
