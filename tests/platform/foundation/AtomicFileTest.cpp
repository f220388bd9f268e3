#include "platform/foundation/AtomicFile.h"

#include "tests/support/PlatformTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class AtomicFileTest : public kovaline::PlatformTest {
protected:
    // The names in the folder, in order.
    static std::vector<std::string> namesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A write that cannot take the target's place fails as a whole and leaves nothing behind.
TEST_F(AtomicFileTest, AWriteWhoseRenameFailsReportsFailureAndLeavesNoTemporaryFile)
{
    const std::filesystem::path folder = home() + "/store";
    // A folder with something in it at the target's path: no file can be renamed over it.
    std::filesystem::create_directories(folder / "prefs.json");
    std::ofstream(folder / "prefs.json" / "inside") << "kept";

    EXPECT_FALSE(kovaline::AtomicFile::write((folder / "prefs.json").string(), "new"));
    EXPECT_EQ(namesIn(folder), std::vector<std::string> { "prefs.json" });
    EXPECT_EQ(kovaline::AtomicFile::read((folder / "prefs.json" / "inside").string()), "kept");
}

// Only the temporary names a write makes ("<file>.tmp-" and six characters) are leftovers.
TEST_F(AtomicFileTest, LeftoversAreOnlyTheWritesOwnTemporaryNames)
{
    const std::filesystem::path folder = home() + "/store";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        { "prefs.json.tmp-Ab12Cd", true },
        { "prefs.json.tmp-zzzzzz", true },
        { "prefs.json", false },
        { "prefs.json.tmp-", false },
        { "prefs.json.tmp-Ab12C", false },
        { "prefs.json.tmp-Ab12Cde", false },
        { "prefs.json.tmp-notes.txt", false },
        { "other.json.tmp-Ab12Cd", false },
        { "xprefs.json.tmp-Ab12Cd", false },
    };
    for (const auto& c : cases)
        std::ofstream(folder / c.name) << c.name;

    kovaline::AtomicFile::removeLeftovers((folder / "prefs.json").string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.removed);
    }
}

}
