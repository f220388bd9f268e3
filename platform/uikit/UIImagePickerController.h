#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIViewController.h"

#include <memory>

class UIImagePickerController;

enum UIImagePickerControllerSourceType : long {
    UIImagePickerControllerSourceTypePhotoLibrary = 0,
    UIImagePickerControllerSourceTypeCamera = 1,
};

// Hears the image the user picked.
class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingImage(UIImagePickerController&, std::shared_ptr<UIImage>) { }
};

// The screen on which the user takes a photograph or chooses one from the library. The
// stand-in is answered by the test or the console: pickImage is the user's choice, cancel
// closes the picker as the platform does.
class UIImagePickerController : public UIViewController {
public:
    // Whether the device offers the source; both do unless set otherwise.
    static bool isSourceTypeAvailable(UIImagePickerControllerSourceType type);
    static void setSourceTypeAvailable(UIImagePickerControllerSourceType type, bool available);

    UIImagePickerControllerSourceType sourceType() const { return sourceType_; }
    void setSourceType(UIImagePickerControllerSourceType type) { sourceType_ = type; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    std::shared_ptr<UIImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIImagePickerControllerDelegate>& delegate) { delegate_ = delegate; }

    // The user picks (and, with editing allowed, confirms) an image.
    void pickImage(std::shared_ptr<UIImage> image);
    // The user cancels: the picker closes and nothing is reported.
    void cancel();

private:
    UIImagePickerControllerSourceType sourceType_ = UIImagePickerControllerSourceTypePhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<UIImagePickerControllerDelegate> delegate_;
};
