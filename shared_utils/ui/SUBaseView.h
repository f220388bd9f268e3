#pragma once

#include "platform/uikit/UIView.h"

#include <mutex>

// The base of the application's custom views: a one-time set-up hook (onUiInit) on the first of
// creation in code, wake from a nib or first layout, and layout hooks on every layout
// (onUiLayout) and on bounds changes (onUiLayoutWithFrameChanged).
class SUBaseView : public UIView {
public:
    void initWithFrame(const CGRect& frame) override;
    // A view from a nib only records its bounds; it is set up when it wakes.
    void initWithCoder(const CGRect& frame) override;
    void awakeFromNib() override;
    void initBaseUi();
    void layoutSubviews() override;

    virtual void onUiInit() { }
    virtual void onUiLayout() { }
    virtual void onUiLayoutWithFrameChanged() { }

    bool isUiLoaded() const { return isUiLoaded_; }
    void setIsUiLoaded(bool loaded) { isUiLoaded_ = loaded; }
    CGRect lastRect() const;
    void setLastRect(const CGRect& rect);

private:
    bool isUiLoaded_ = false;
    mutable std::mutex lastRectMutex_;
    CGRect lastRect_;
};
