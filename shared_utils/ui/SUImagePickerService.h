#pragma once

#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIImagePickerController.h"
#include "shared_utils/ui/SUImagePickerServiceDelegate.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// Obtains one picture from the camera or the photo library: a sheet offers the two sources, the
// platform's picker is prepared on a thread of its own and shown once ready, and the picked image
// comes back with its PNG or JPEG bytes. One pick at a time is kept alive by the class.
//
//   SUImagePickerService::pickImageInViewController(settings, settings, SUImagePickerService::kFormatPNG);
class SUImagePickerService : public NSObject, public UIActionSheetDelegate, public UIImagePickerControllerDelegate {
public:
    static constexpr std::int32_t kFormatPNG = 0;
    static constexpr std::int32_t kFormatJPEG = 1;
    static constexpr double kReadinessInterval = 0.5;

    // Starts a pick over the controller, replacing any earlier one; any format other than PNG
    // asks for JPEG.
    static void pickImageInViewController(const std::shared_ptr<UIViewController>& controller,
        const std::shared_ptr<SUImagePickerServiceDelegate>& delegate, std::int32_t expectedFormat);
    // The pick the class keeps alive, if any.
    static std::shared_ptr<SUImagePickerService> current();

    ~SUImagePickerService() override;

    void showImageSelector();
    // 0 camera, 1 photo library, any other (Cancel) nothing.
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, long index) override;
    void showImagePickerController(bool camera);
    // Once the picker is prepared: stops the check and presents it. False while preparing.
    bool getPhotoFromPicker();
    void imagePickerControllerDidFinishPickingImage(UIImagePickerController& picker, std::shared_ptr<UIImage> image) override;

    std::int32_t expectedFormat() const { return expectedFormat_; }
    void setExpectedFormat(std::int32_t format) { expectedFormat_ = format; }
    const std::shared_ptr<UIViewController>& viewController() const { return viewController_; }
    void setViewController(std::shared_ptr<UIViewController> controller) { viewController_ = std::move(controller); }
    std::shared_ptr<SUImagePickerServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SUImagePickerServiceDelegate>& delegate) { delegate_ = delegate; }

    UIImagePickerControllerSourceType curType() const { return curType_; }
    const std::shared_ptr<UIImage>& currentImage() const { return currentImage_; }
    std::int32_t currentFormat() const { return currentFormat_; }
    const std::optional<std::vector<std::uint8_t>>& currentImageData() const { return currentImageData_; }

private:
    // Runs on the preparing thread.
    void initImgPicker();
    void encodeCurrentImage();
    static void release(const SUImagePickerService* service);

    UIImagePickerControllerSourceType curType_ = UIImagePickerControllerSourceTypePhotoLibrary;
    std::thread imgThread_;
    std::atomic<bool> pickerPrepared_ = false;
    std::shared_ptr<NSTimer> checkImageTimer_;
    std::shared_ptr<UIImagePickerController> imagePickerController_;
    std::shared_ptr<UIImage> currentImage_;
    std::int32_t currentFormat_ = kFormatPNG;
    std::optional<std::vector<std::uint8_t>> currentImageData_;
    std::int32_t expectedFormat_ = kFormatPNG;
    std::shared_ptr<UIViewController> viewController_;
    std::weak_ptr<SUImagePickerServiceDelegate> delegate_;
};
