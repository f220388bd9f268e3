#pragma once

class SUPopupCoverView;

// Hears a card come and go; every call is optional.
class SUPopupCoverViewDelegate {
public:
    virtual ~SUPopupCoverViewDelegate() = default;
    virtual void popupCoverViewWillAppear(SUPopupCoverView&) { }
    virtual void popupCoverViewWillDisappear(SUPopupCoverView&) { }
};
