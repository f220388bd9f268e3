/*
 * Runs one image pick from start to finish. The class keeps the service alive in a mutex-guarded
 * slot and offers camera or gallery in a sheet. Choosing a source checks that it is available,
 * prepares the platform picker on a separate thread, and starts a repeating timer that polls until
 * the thread sets pickerPrepared_; the poll then joins the thread, stops the timer and presents
 * the picker. The picked image is encoded, the picker dismissed, and the delegate given image,
 * bytes and format before the slot is released.
 */
#include "shared_utils/ui/SUImagePickerService.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIImageRepresentation.h"
#include "shared_utils/foundation/SUInnerLocalStringUtils.h"
#include "shared_utils/log/SULog.h"

#include <mutex>

namespace {

constexpr long kPhotographButton = 0;
constexpr long kGalleryButton = 1;
constexpr double kBestQuality = 1.0;
constexpr int32_t kDebugLevel = 1;

// The one pick the class keeps alive.
struct CurrentPick {
    std::mutex mutex;
    std::shared_ptr<SUImagePickerService> service;
};

}

void SUImagePickerService::pickImageInViewController(const std::shared_ptr<UIViewController>& controller,
    const std::shared_ptr<SUImagePickerServiceDelegate>& delegate, std::int32_t expectedFormat)
{
    auto service = std::make_shared<SUImagePickerService>();
    {
        auto pick = kovaline::sharedInstance<CurrentPick>();
        std::lock_guard lock(pick->mutex);
        // Replacing the slot lets any earlier pick go once its other references end.
        pick->service = service;
    }
    service->setViewController(controller);
    service->setDelegate(delegate);
    service->setExpectedFormat(expectedFormat);
    service->showImageSelector();
}

std::shared_ptr<SUImagePickerService> SUImagePickerService::current()
{
    auto pick = kovaline::sharedInstance<CurrentPick>();
    std::lock_guard lock(pick->mutex);
    return pick->service;
}

void SUImagePickerService::release(const SUImagePickerService* service)
{
    // The service is moved into a local declared before the lock, so its destructor, if this was
    // the last reference, runs after the mutex is unlocked.
    std::shared_ptr<SUImagePickerService> dropped;
    auto pick = kovaline::sharedInstance<CurrentPick>();
    std::lock_guard lock(pick->mutex);
    // Only the pick still in the slot is dropped, so an older pick finishing leaves a newer one
    // alone.
    if (pick->service.get() == service)
        dropped.swap(pick->service);
}

SUImagePickerService::~SUImagePickerService()
{
    // Stops the poll and waits for any preparing thread, whose lambda uses this object, before the
    // members go.
    if (checkImageTimer_)
        checkImageTimer_->invalidate();
    if (imgThread_.joinable())
        imgThread_.join();
}

void SUImagePickerService::showImageSelector()
{
    auto self = sharedAs<SUImagePickerService>();
    auto sheet = UIActionSheet::create(std::string(), std::static_pointer_cast<UIActionSheetDelegate>(self),
        SUInnerLocalStringUtils::getInnerStringWithKey("Cancel"), std::nullopt,
        { SUInnerLocalStringUtils::getInnerStringWithKey("Photograph"), SUInnerLocalStringUtils::getInnerStringWithKey("Gallery") });
    sheet->showInView(viewController_ ? viewController_->view() : nullptr);
}

void SUImagePickerService::actionSheetClickedButtonAtIndex(UIActionSheet&, long index)
{
    if (index == kPhotographButton)
        showImagePickerController(true);
    else if (index == kGalleryButton)
        showImagePickerController(false);
}

void SUImagePickerService::showImagePickerController(bool camera)
{
    auto self = sharedAs<SUImagePickerService>();
    auto source = camera ? UIImagePickerControllerSourceTypeCamera : UIImagePickerControllerSourceTypePhotoLibrary;
    // An unavailable source ends here with an error to the delegate, and the pick stays in the
    // slot.
    if (!UIImagePickerController::isSourceTypeAvailable(source)) {
        if (auto delegate = delegate_.lock())
            delegate->imagePickerDidGetError(*this,
                SUInnerLocalStringUtils::getInnerStringWithKey(camera ? "No Camera Support" : "No Photo Lib Support"));
        return;
    }
    curType_ = source;
    if (auto delegate = delegate_.lock())
        delegate->imagePickerWillBeginLoadImage(*this);
    // Assigning over a joinable std::thread terminates the program, so any earlier preparing
    // thread is joined first.
    if (imgThread_.joinable())
        imgThread_.join();
    // Reset before the thread starts, so the poll cannot see an earlier preparation's readiness.
    pickerPrepared_ = false;
    imgThread_ = std::thread([this] { initImgPicker(); });
    if (checkImageTimer_)
        checkImageTimer_->invalidate();
    std::weak_ptr<SUImagePickerService> weakSelf = self;
    // The timer holds the service weakly, so a dropped pick makes the poll do nothing; otherwise
    // it retries every 0.5 seconds until the picker is ready.
    checkImageTimer_ = NSTimer::scheduledTimerWithTimeInterval(kReadinessInterval, true, [weakSelf](NSTimer&) {
        if (auto service = weakSelf.lock())
            service->getPhotoFromPicker();
    });
}

void SUImagePickerService::initImgPicker()
{
    if (!imagePickerController_) {
        imagePickerController_ = std::make_shared<UIImagePickerController>();
        imagePickerController_->setAllowsEditing(true);
    }
    imagePickerController_->setSourceType(curType_);
    // Set last, after the picker is configured, so the poll on the other thread only ever sees a
    // finished picker.
    pickerPrepared_ = true;
}

bool SUImagePickerService::getPhotoFromPicker()
{
    if (!pickerPrepared_) {
        SULog::logLevel(kDebugLevel, "SUImagePickerService (-[SUImagePickerService getPhotoFromPicker:])", "still loading...");
        return false;
    }
    // The flag is set as the thread's last step, so this join waits at most for its return.
    imgThread_.join();
    checkImageTimer_->invalidate();
    checkImageTimer_.reset();
    auto self = sharedAs<SUImagePickerService>();
    imagePickerController_->setDelegate(self);
    // Without a controller, the picker is prepared and the poll stopped, but nothing is shown.
    if (!viewController_)
        return true;
    std::weak_ptr<SUImagePickerService> weakSelf = self;
    // The delegate hears that loading has ended only once the picker is on screen.
    viewController_->presentViewController(imagePickerController_, true, [weakSelf] {
        auto service = weakSelf.lock();
        if (!service)
            return;
        if (auto delegate = service->delegate_.lock())
            delegate->imagePickerDidEndLoadImage(*service);
    });
    return true;
}

void SUImagePickerService::imagePickerControllerDidFinishPickingImage(UIImagePickerController& picker,
    std::shared_ptr<UIImage> image)
{
    currentImage_ = std::move(image);
    encodeCurrentImage();
    auto self = sharedAs<SUImagePickerService>();
    picker.dismissViewControllerAnimated(true, [self] {
        // The completion holds the service strongly, so it outlives the dismissal; the delegate
        // gets the results before release drops the slot's reference.
        if (auto delegate = self->delegate_.lock())
            delegate->imagePickerDidGetImage(*self, self->currentImage_, self->currentImageData_, self->currentFormat_);
        release(self.get());
    });
}

void SUImagePickerService::encodeCurrentImage()
{
    // No image clears any earlier bytes, while currentFormat_ keeps its last value.
    if (!currentImage_) {
        currentImageData_.reset();
        return;
    }
    // PNG is tried only when asked for; if it yields no bytes, or JPEG was wanted, full-quality
    // JPEG is used, and currentFormat_ records which one.
    if (expectedFormat_ == kFormatPNG) {
        currentImageData_ = UIImagePNGRepresentation(*currentImage_);
        currentFormat_ = kFormatPNG;
        if (currentImageData_)
            return;
    }
    currentImageData_ = UIImageJPEGRepresentation(*currentImage_, kBestQuality);
    currentFormat_ = kFormatJPEG;
}
