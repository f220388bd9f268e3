/*
 * Tracks missing picker sources in a mutex-guarded set kept with the shared instances, so a source
 * is available unless it is in the set. A pick is relayed to the delegate.
 */
#include "platform/uikit/UIImagePickerController.h"

#include "platform/foundation/SharedInstances.h"

#include <mutex>
#include <set>

namespace {

// The sources the device lacks; tests start again with every source present.
struct MissingSources {
    std::mutex mutex;
    std::set<long> missing;
};

}

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType type)
{
    auto sources = kovaline::sharedInstance<MissingSources>();
    std::lock_guard lock(sources->mutex);
    return !sources->missing.contains(type);
}

void UIImagePickerController::setSourceTypeAvailable(UIImagePickerControllerSourceType type, bool available)
{
    auto sources = kovaline::sharedInstance<MissingSources>();
    std::lock_guard lock(sources->mutex);
    if (available)
        sources->missing.erase(type);
    else
        sources->missing.insert(type);
}

void UIImagePickerController::pickImage(std::shared_ptr<UIImage> image)
{
    // Holds a strong reference so the picker stays alive while the delegate runs, even if the
    // delegate releases it.
    auto self = shared_from_this();
    // The delegate is held weakly, so once it is released a pick is dropped.
    if (auto delegate = delegate_.lock())
        delegate->imagePickerControllerDidFinishPickingImage(*this, std::move(image));
}

void UIImagePickerController::cancel()
{
    dismissViewControllerAnimated(true);
}
