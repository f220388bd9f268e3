#pragma once

#include <string>
#include <vector>

// The standard folders of the application's sandbox, all under its home folder.
enum NSSearchPathDirectory {
    NSDocumentDirectory,
    NSLibraryDirectory,
    NSCachesDirectory,
};

enum NSSearchPathDomainMask {
    NSUserDomainMask = 1,
};

// The home folder of the application (its sandbox).
std::string NSHomeDirectory();

// The folder of that kind in the user domain (one path; none for any other domain). Without
// tilde expansion the paths start with "~".
std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
    NSSearchPathDomainMask domainMask, bool expandTilde);
