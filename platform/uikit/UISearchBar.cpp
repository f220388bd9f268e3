/*
 * Sets the return key to Go and passes the keyboard's return (editing ended on exit) to the search
 * delegate, if one is still alive.
 */
#include "platform/uikit/UISearchBar.h"

void UISearchBar::initWithFrame(const CGRect& frame)
{
    UITextField::initWithFrame(frame);
    setReturnKeyType(UIReturnKeyType::Go);
    addTarget(shared_from_this(), [](NSObject& target, UIControl&) {
        auto& bar = static_cast<UISearchBar&>(target);
        if (auto delegate = bar.searchDelegate_.lock())
            delegate->searchBarSearchButtonClicked(bar);
    }, UIControlEventEditingDidEndOnExit);
}
