/*
 * Finds the library's resource bundle once per run, then hands out either that bundle or the main
 * bundle.
 */
#include "shared_utils/foundation/SUInnerBundleUtils.h"

#include "platform/foundation/SharedInstances.h"

#include <mutex>

namespace {

constexpr const char* kBundleName = "SharedUtilsBundle";
constexpr const char* kBundleType = "bundle";
constexpr const char* kTable = "SULocalizable";
constexpr const char* kMarkerKey = "Shared Utils";
constexpr const char* kMarkerValue = "String for Shared Utils";

// The decision of this run: not made yet, or the library bundle (nullptr when not recognised).
struct BundleDecision {
    std::once_flag decided;
    std::shared_ptr<NSBundle> libraryBundle;
};

std::shared_ptr<NSBundle> recognisedLibraryBundle()
{
    const auto path = NSBundle::mainBundle()->pathForResource(kBundleName, kBundleType);
    const auto bundle = path ? NSBundle::bundleWithPath(*path) : nullptr;
    // A bundle counts only when its table returns the expected marker value; a missing path,
    // bundle or marker gives nullptr.
    if (!bundle || bundle->localizedStringForKey(kMarkerKey, "", kTable) != kMarkerValue)
        return nullptr;
    return bundle;
}

}

std::shared_ptr<NSBundle> SUInnerBundleUtils::sharedUtilsBundle()
{
    const auto decision = kovaline::sharedInstance<BundleDecision>();
    // call_once runs the search once even when threads race. A failed search is kept as well, so
    // the main bundle is returned from then on and the search is not retried.
    std::call_once(decision->decided, [&] { decision->libraryBundle = recognisedLibraryBundle(); });
    return decision->libraryBundle ? decision->libraryBundle : NSBundle::mainBundle();
}
