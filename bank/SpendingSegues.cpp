/*
 * Refuses the draw and send segues without a full login, opening the login screen instead; every
 * other identifier passes.
 */
#include "bank/SpendingSegues.h"

#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"

namespace kovaline {

bool SpendingSegues::allows(const std::string& identifier)
{
    bool spends = identifier == kDrawSegue || identifier == kSendSegue;
    if (spends && !ZAVContext::sharedContext()->isFullLogin()) {
        ZAVPageFlow::sharedPageflow()->showLogin();
        return false;
    }
    return true;
}

}
