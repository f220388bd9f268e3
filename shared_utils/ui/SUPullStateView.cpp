/*
 * Builds a pull header or footer from two labels, an arrow image and a spinner, and keeps them in
 * step with its pull state, per-state texts and last-update date. create sets the type before
 * buildParts, which picks the colours and the normal-state text from it and places every part
 * relative to the bottom edge. setState shows each change through showState, which swaps the text,
 * turns the arrow and runs the spinner. The date and pattern setters redraw the date label through
 * showLastRefreshDate.
 */
#include "shared_utils/ui/SUPullStateView.h"

#include "platform/foundation/NSDateFormatter.h"
#include "platform/uikit/UIImage.h"
#include "shared_utils/foundation/SUInnerLocalStringUtils.h"
#include "shared_utils/ui/SUPullRefreshDelegate.h"

#include <algorithm>
#include <numbers>

namespace {

// Seconds each state change takes to turn, show or hide the arrow.
constexpr double kStateAnimationDuration = 0.18;
constexpr const char* kDefaultDatePattern = "MM/dd/yyyy hh:mm";

// Labels grow with the view's width and keep their distance from its bottom edge, since only the
// top margin is flexible.
std::shared_ptr<UILabel> makeLabel(const CGRect& frame, const UIFont& font, const UIColor& color)
{
    auto label = UIView::create<UILabel>(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(UIColor::clearColor());
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    return label;
}

// A half turn points the arrow the other way; no turn leaves the image as drawn.
CGAffineTransform turned(bool halfTurn)
{
    return CGAffineTransformMakeRotation(halfTurn ? std::numbers::pi : 0);
}

}

std::shared_ptr<SUPullStateView> SUPullStateView::create(const CGRect& frame, std::int32_t type)
{
    auto view = UIView::create<SUPullStateView>(frame);
    // The type has to be in place before buildParts, which reads it for the text colour and the
    // normal-state text.
    view->type_ = type;
    view->buildParts();
    return view;
}

void SUPullStateView::buildParts()
{
    CGFloat width = bounds().size.width;
    CGFloat height = bounds().size.height;
    setBackgroundColor(UIColor::clearColor());
    UIColor textColor = type_ == kSUPullTypeRefresh ? UIColor::whiteColor() : UIColor::darkGrayColor();
    // Parts stand in from the bottom edge: in a 60-tall view the text label spans 10 to 30, the
    // date label 30 to 50 and the arrow -5 to 50; replacePart removes any earlier part first.
    replacePart(textLabel_, makeLabel(CGRectMake(0, height - 50, width, 20), UIFont::boldSystemFontOfSize(13), textColor));
    replacePart(lastRefreshLabel_, makeLabel(CGRectMake(0, height - 30, width, 20), UIFont::systemFontOfSize(12), textColor));

    auto arrow = UIView::create<UIImageView>(CGRectMake(30, height - 65, 55, 55));
    arrow->setContentMode(UIViewContentMode::ScaleAspectFit);
    arrow->setBackgroundColor(UIColor::clearColor());
    arrow->setImage(UIImage::imageNamed("grayArrow"));
    replacePart(imageView_, arrow);

    auto spinner = UIActivityIndicatorView::createWithStyle(UIActivityIndicatorViewStyle::WhiteLarge);
    // The spinner sits where the arrow is and hides itself while stopped.
    spinner->setCenter(arrow->center());
    spinner->setHidesWhenStopped(true);
    spinner->stopAnimating();
    replacePart(activityView_, spinner);

    // The labels exist by now, which matters because setTextForState writes straight into
    // textLabel_ for the current state; the finished state gets no text, as that view is hidden
    // instead.
    setTextForState(SUInnerLocalStringUtils::getInnerStringWithKey("Loading..."), kSUPullStateLoading);
    setTextForState(SUInnerLocalStringUtils::getInnerStringWithKey("Release to refresh..."), kSUPullStateArmed);
    setTextForState(SUInnerLocalStringUtils::getInnerStringWithKey(
                        type_ == kSUPullTypeRefresh ? "Pull down to refresh..." : "Pull up to refresh..."),
        kSUPullStateNormal);
    dateFormatter_ = kDefaultDatePattern;
    showLastRefreshDate();
    // state_ starts at normal and setState ignores unchanged values, so the first state has to be
    // shown explicitly here.
    showState();
}

void SUPullStateView::setState(std::int32_t state)
{
    // The state is set on every scroll, so returning on no change keeps the arrow animation from
    // restarting each time.
    if (state == state_)
        return;
    state_ = state;
    showState();
}

void SUPullStateView::showState()
{
    auto arrow = imageView_;
    // The footer's arrow is the header's upside down: normal gives a header's arrow no turn and a
    // footer's a half turn, and armed the reverse.
    bool footer = type_ != kSUPullTypeRefresh;
    switch (state_) {
    case kSUPullStateNormal:
        textLabel_->setText(textForState(state_));
        arrow->setHidden(false);
        activityView_->stopAnimating();
        UIView::animateWithDuration(kStateAnimationDuration, [&] {
            arrow->setTransform(turned(footer));
            arrow->setAlpha(1);
        });
        break;
    case kSUPullStateLoading:
        textLabel_->setText(textForState(state_));
        activityView_->startAnimating();
        // Loading hides the arrow and leaves the spinner running in its place.
        UIView::animateWithDuration(kStateAnimationDuration, [&] { arrow->setHidden(true); });
        break;
    case kSUPullStateArmed:
        textLabel_->setText(textForState(state_));
        activityView_->stopAnimating();
        UIView::animateWithDuration(kStateAnimationDuration, [&] {
            arrow->setHidden(false);
            arrow->setTransform(turned(!footer));
        });
        break;
    case kSUPullStateFinished:
        // Finished hides the whole view and nothing here shows it again; states not listed change
        // nothing.
        setHidden(true);
        break;
    default:
        break;
    }
}

void SUPullStateView::setLastRefreshDate(const std::optional<NSDate>& date)
{
    // A date equal to the held one, including none for none, does nothing.
    if (date == lastRefreshDate_)
        return;
    lastRefreshDate_ = date;
    showLastRefreshDate();
}

void SUPullStateView::setDateFormatter(const std::string& pattern)
{
    if (pattern == dateFormatter_)
        return;
    dateFormatter_ = pattern;
    showLastRefreshDate();
}

void SUPullStateView::showLastRefreshDate()
{
    if (!lastRefreshDate_) {
        lastRefreshLabel_->setText(std::string());
        return;
    }
    // A formatter is made on each call from the current pattern, and the label reads the localized
    // "Last Updated", a colon and the formatted date.
    NSDateFormatter formatter;
    formatter.setDateFormat(dateFormatter_);
    lastRefreshLabel_->setText(
        SUInnerLocalStringUtils::getInnerStringWithKey("Last Updated") + ": " + formatter.stringFromDate(*lastRefreshDate_));
}

void SUPullStateView::setTextForState(const std::string& text, std::int32_t state)
{
    // Each state has at most one entry: the first set appends it and later sets overwrite its
    // text.
    auto entry = std::find_if(stateStrings_.begin(), stateStrings_.end(), [&](const auto& held) { return held.state() == state; });
    if (entry == stateStrings_.end())
        entry = stateStrings_.insert(stateStrings_.end(), SUPullStateString(state));
    entry->setText(text);
    // Text for the state on show takes effect at once.
    if (state == state_)
        textLabel_->setText(text);
}

std::optional<std::string> SUPullStateView::textForState(std::int32_t state) const
{
    auto entry = std::find_if(stateStrings_.begin(), stateStrings_.end(), [&](const auto& held) { return held.state() == state; });
    // A state never given text yields nullopt, not an empty string.
    if (entry == stateStrings_.end())
        return std::nullopt;
    return entry->text();
}
