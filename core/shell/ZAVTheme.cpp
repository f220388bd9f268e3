/*
 * Returns the theme held by kovaline::sharedInstance, so every caller of sharedTheme gets that
 * same object.
 */
#include "core/shell/ZAVTheme.h"

#include "platform/foundation/SharedInstances.h"

std::shared_ptr<ZAVTheme> ZAVTheme::sharedTheme()
{
    return kovaline::sharedInstance<ZAVTheme>();
}
