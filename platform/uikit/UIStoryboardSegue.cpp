/*
 * Holds a segue's identifier, source, destination and kind, and performs it either by presenting
 * modally or by pushing onto a navigation controller.
 */
#include "platform/uikit/UIStoryboardSegue.h"

#include "platform/uikit/UINavigationController.h"

UIStoryboardSegue::UIStoryboardSegue(std::string identifier, std::shared_ptr<UIViewController> source,
    std::shared_ptr<UIViewController> destination, Kind kind)
    : identifier_(std::move(identifier))
    , source_(std::move(source))
    , destination_(std::move(destination))
    , kind_(kind)
{
}

void UIStoryboardSegue::perform()
{
    if (kind_ == Kind::Modal) {
        source_->presentViewController(destination_, true);
        return;
    }
    // A push uses the source itself when it is a navigation controller, and otherwise the source's
    // navigation controller; with neither, nothing happens.
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(source_);
    if (!navigation)
        navigation = source_->navigationController();
    if (navigation)
        navigation->pushViewController(destination_, true);
}
