#pragma once

#include <string>

// The library's own texts ("OK", "Cancel", ...) from its string table "SULocalizable", in the
// user's language.
class SUInnerLocalStringUtils {
public:
    // The key itself when the table lacks it.
    static std::string getInnerStringWithKey(const std::string& key);
};
