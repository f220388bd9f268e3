#include "redpacket/RecipientList.h"

#include <algorithm>

namespace kovaline {

bool RecipientList::holds(const Users& users, const ZAVUser& user)
{
    return std::any_of(users.begin(), users.end(), [&](const auto& chosen) { return chosen->isEqual(&user); });
}

void RecipientList::removeAll(Users& users, const ZAVUser& user)
{
    // A copy: the user may be one of the entries removed.
    auto phone = user.phonenumber();
    std::erase_if(users, [&](const auto& chosen) { return chosen->phonenumber() && chosen->phonenumber() == phone; });
}

}
