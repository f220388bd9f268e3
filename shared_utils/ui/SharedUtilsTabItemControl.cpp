/*
 * Builds the two image views of a tab control lazily and keeps the image view centred. The image
 * view tells the control about each new image, and the control then sizes the view to the image
 * and centres it. Layout centres the image view again whenever the control lays out its subviews.
 */
#include "shared_utils/ui/SharedUtilsTabItemControl.h"

namespace {

// The control's image view, which tells the control of every new image.
class ObservedImageView : public UIImageView {
public:
    // The image is stored first, so the control sizes the view to the new image rather than the
    // old one.
    void setImage(std::shared_ptr<UIImage> image) override
    {
        UIImageView::setImage(std::move(image));
        if (auto control = observer.lock())
            control->imageViewDidChangeImage();
    }

    // Weak, because the control holds this view strongly; a strong reference back would keep both
    // alive.
    std::weak_ptr<SharedUtilsTabItemControl> observer;
};

}

std::shared_ptr<UIImageView> SharedUtilsTabItemControl::backGroundImageView()
{
    if (!backGroundImageView_) {
        // Sized to the current bounds and then resized with the control through the autoresizing
        // mask.
        backGroundImageView_ = UIView::create<UIImageView>(bounds());
        backGroundImageView_->setBackgroundColor(UIColor::clearColor());
        backGroundImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        // Index 0 puts the background beneath the image view, which is inserted at index 1.
        insertSubviewAtIndex(backGroundImageView_, 0);
    }
    return backGroundImageView_;
}

std::shared_ptr<UIImageView> SharedUtilsTabItemControl::imageView()
{
    if (!imageView_) {
        auto observed = UIView::create<ObservedImageView>();
        // The control must already be owned by a shared pointer for sharedAs to give a reference
        // here.
        observed->observer = sharedAs<SharedUtilsTabItemControl>();
        imageView_ = observed;
        insertSubviewAtIndex(imageView_, 1);
    }
    return imageView_;
}

void SharedUtilsTabItemControl::imageViewDidChangeImage()
{
    // Called only from the observed image view, so imageView_ has already been made when this
    // runs.
    imageView_->sizeToFit();
    imageView_->setCenter(CGPointMake(bounds().size.width / 2, bounds().size.height / 2));
}

void SharedUtilsTabItemControl::layoutSubviews()
{
    UIControl::layoutSubviews();
    // Nothing is centred until the image view has been read once; the centre comes from the
    // frame's size.
    if (imageView_)
        imageView_->setCenter(CGPointMake(frame().size.width / 2, frame().size.height / 2));
}
