#pragma once

#include "platform/uikit/UITextField.h"

#include <memory>

class UISearchBar;

// Hears the search button of a search bar.
class UISearchBarDelegate {
public:
    virtual ~UISearchBarDelegate() = default;
    virtual void searchBarSearchButtonClicked(UISearchBar&) { }
};

// A search field: typing goes through its text-field delegate, the keyboard's search (return)
// key tells the search delegate.
class UISearchBar : public UITextField {
public:
    void initWithFrame(const CGRect& frame) override;

    std::weak_ptr<UISearchBarDelegate> searchDelegate() const { return searchDelegate_; }
    void setSearchDelegate(std::weak_ptr<UISearchBarDelegate> delegate) { searchDelegate_ = std::move(delegate); }

private:
    std::weak_ptr<UISearchBarDelegate> searchDelegate_;
};
