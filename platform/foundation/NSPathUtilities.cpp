/*
 * Builds sandbox folder paths by joining the home folder, or "~", with a fixed relative path for
 * each directory kind.
 */
#include "platform/foundation/NSPathUtilities.h"

#include "platform/foundation/HomeFolder.h"

namespace {

std::string relativePath(NSSearchPathDirectory directory)
{
    switch (directory) {
    case NSDocumentDirectory:
        return "Documents";
    case NSLibraryDirectory:
        return "Library";
    case NSCachesDirectory:
        return "Library/Caches";
    }
    return {};
}

}

std::string NSHomeDirectory()
{
    return kovaline::HomeFolder::path();
}

std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
    NSSearchPathDomainMask domainMask, bool expandTilde)
{
    if ((domainMask & NSUserDomainMask) == 0)
        return {};
    // Only the user domain yields a path: NSCachesDirectory without expansion gives
    // "~/Library/Caches".
    return {(expandTilde ? NSHomeDirectory() : std::string("~")) + "/" + relativePath(directory)};
}
