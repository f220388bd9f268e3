#pragma once

#include "resources/CompositionRoot.h"
#include "tests/support/PlatformTest.h"

#include <string>
#include <vector>

namespace kovaline {

// A test of the installed application: a fresh platform with every scene, nib, named image and
// hook installed through the composition root, as `main` installs them. The platform's reset
// after each test clears them again.
class ApplicationTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_EQ(CompositionRoot::install(), std::vector<std::string> {});
    }
};

}
