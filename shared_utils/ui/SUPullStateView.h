#pragma once

#include "platform/foundation/NSDate.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "shared_utils/ui/SUPullStateString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The header or footer of a pullable scroll view: the text of its pull state, an arrow that turns
// as the pull arms, a spinner while loading and the time of the last update. Its parts stand at
// its bottom, so a header (type kSUPullTypeRefresh) shows them as the content is pulled down.
class SUPullStateView : public UIView {
public:
    static std::shared_ptr<SUPullStateView> create(const CGRect& frame, std::int32_t type);

    std::int32_t type() const { return type_; }
    std::int32_t state() const { return state_; }
    // Shows the state's text, arrow and spinner; finished hides the whole view.
    void setState(std::int32_t state);

    const std::shared_ptr<UILabel>& textLabel() const { return textLabel_; }
    const std::shared_ptr<UILabel>& lastRefreshLabel() const { return lastRefreshLabel_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<UIActivityIndicatorView>& activityView() const { return activityView_; }

    const std::optional<NSDate>& lastRefreshDate() const { return lastRefreshDate_; }
    void setLastRefreshDate(const std::optional<NSDate>& date);
    // The pattern of the date label, "MM/dd/yyyy hh:mm" at first.
    const std::string& dateFormatter() const { return dateFormatter_; }
    void setDateFormatter(const std::string& pattern);

    void setTextForState(const std::string& text, std::int32_t state);
    std::optional<std::string> textForState(std::int32_t state) const;

private:
    void buildParts();
    void showState();
    void showLastRefreshDate();
    // Puts the new part in the old one's place in the view.
    template <class Part>
    void replacePart(std::shared_ptr<Part>& held, std::shared_ptr<Part> part)
    {
        if (held == part)
            return;
        if (held)
            held->removeFromSuperview();
        held = std::move(part);
        if (held)
            addSubview(held);
    }

    std::int32_t type_ = 0;
    std::int32_t state_ = 0;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> lastRefreshLabel_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UIActivityIndicatorView> activityView_;
    std::optional<NSDate> lastRefreshDate_;
    std::string dateFormatter_;
    std::vector<SUPullStateString> stateStrings_;
};
