/*
 * Holds the home folder path, chosen once under a mutex from an explicit setting or else the
 * environment.
 */
#include "platform/foundation/HomeFolder.h"

#include <cstdlib>
#include <mutex>

namespace kovaline {
namespace {

std::mutex homeMutex;
std::string chosenHome;

std::string defaultHome()
{
    // An empty KOVALINE_HOME counts as unset. Without HOME, the folder is ./.local/share/kovaline.
    if (const char* fromEnvironment = std::getenv("KOVALINE_HOME"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    const char* user = std::getenv("HOME");
    return std::string(user && *user ? user : ".") + "/.local/share/kovaline";
}

}

std::string HomeFolder::path()
{
    std::lock_guard lock(homeMutex);
    // Setting an empty path makes the next call choose the default again.
    if (chosenHome.empty())
        chosenHome = defaultHome();
    return chosenHome;
}

void HomeFolder::set(const std::string& path)
{
    std::lock_guard lock(homeMutex);
    chosenHome = path;
}

}
