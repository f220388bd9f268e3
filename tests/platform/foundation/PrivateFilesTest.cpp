/*
 * Checks that what the defaults, the keychain and the file manager create in the test home is
 * private to the user, even under a mask that would make new files readable by everyone. It writes
 * through each store, then walks every entry under the home and requires 0700 for folders and 0600
 * for files.
 */
#include "platform/foundation/PrivateFiles.h"

#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/SecKeychain.h"
#include "tests/support/PlatformTest.h"

#include <filesystem>

#include <sys/stat.h>

namespace {

class PrivateFilesTest : public kovaline::PlatformTest { };

TEST_F(PrivateFilesTest, WhatTheStoresAndTheFileManagerMakeIsTheUsersAlone)
{
    // A usual mask, which leaves new files readable to everyone.
    const mode_t previousMask = ::umask(022);
    // One write through each store the test covers: defaults, keychain, cache folder and documents
    // folder.
    NSUserDefaults::standardUserDefaults()->setObject("13300000001", "loginPhone");
    NSUserDefaults::standardUserDefaults()->synchronize();
    SecKeychain::defaultKeychain()->add({ kSecClassGenericPassword, "loginPwd", "loginPwd" }, "loginSecret9");
    const auto& files = NSFileManager::defaultManager();
    files.createDirectoryAtPath(home() + "/Library/Caches/default", true);
    files.createFileAtPath(home() + "/Library/Caches/default/head.jpg", "JPEG");
    files.createDirectoryAtPath(home() + "/Documents", false);
    files.createFileAtPath(home() + "/Documents/recording.mp3", "ID3");
    ::umask(previousMask);

    int checked = 0;
    // The recursive iterator lists what is inside the home but not the home folder itself.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home())) {
        SCOPED_TRACE(entry.path().string());
        struct stat info {};
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        // Under umask 022 a plain create would give 0755 or 0644, so these modes have to be set by
        // the stores themselves.
        EXPECT_EQ(info.st_mode & 0777, S_ISDIR(info.st_mode) ? 0700u : 0600u);
        ++checked;
    }
    EXPECT_EQ(checked, 10) << "six folders and the four files in them";
}

}
