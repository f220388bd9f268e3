/*
 * Keeps each view's tap recognisers in a list stored among the view's associated objects and runs
 * them when the view is tapped. addToView creates the list on first use and records the view
 * weakly in the recogniser. acceptsTouch and tapView read the list, and each recogniser asks its
 * delegate before calling its action on its target.
 */
#include "platform/uikit/UITapGestureRecognizer.h"

#include "platform/uikit/UIView.h"

namespace {

using RecognizerList = std::vector<std::shared_ptr<UITapGestureRecognizer>>;

// The key of a view's recogniser list among its associated objects.
const char kRecognizersKey = 0;

}

void UITapGestureRecognizer::addToView(const std::shared_ptr<UIView>& view,
    const std::shared_ptr<UITapGestureRecognizer>& recognizer)
{
    auto list = view->associated<RecognizerList>(&kRecognizersKey);
    if (!list) {
        list = std::make_shared<RecognizerList>();
        view->setAssociatedObject(&kRecognizersKey, list);
    }
    recognizer->view_ = view;
    list->push_back(recognizer);
}

std::vector<std::shared_ptr<UITapGestureRecognizer>> UITapGestureRecognizer::recognizersOfView(const UIView& view)
{
    auto list = view.associated<RecognizerList>(&kRecognizersKey);
    // A copy is returned, so an action that adds recognisers does not disturb a loop over them.
    return list ? *list : RecognizerList {};
}

bool UITapGestureRecognizer::acceptsTouch(const UIView& view)
{
    for (const auto& recognizer : recognizersOfView(view)) {
        if (recognizer->shouldReceiveTouch())
            return true;
    }
    return false;
}

bool UITapGestureRecognizer::tapView(const UIView& view)
{
    bool recognized = false;
    for (const auto& recognizer : recognizersOfView(view))
        recognized = recognizer->recognizeTap() || recognized;
    return recognized;
}

bool UITapGestureRecognizer::shouldReceiveTouch()
{
    auto delegate = delegate_.lock();
    // Without a delegate, every touch is received.
    return !delegate || delegate->gestureRecognizerShouldReceiveTouch(*this);
}

bool UITapGestureRecognizer::recognizeTap()
{
    // Keeps the recogniser alive while its action runs.
    auto self = shared_from_this();
    if (!shouldReceiveTouch())
        return false;
    auto target = target_.lock();
    // A released target or an empty action counts as not recognised.
    if (!target || !action_)
        return false;
    action_(*target, *this);
    return true;
}
