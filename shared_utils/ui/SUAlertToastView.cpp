/*
 * Shows short messages in a grey box over a host view or the main window. The static show methods
 * create a toast: initWithView sizes it to the host and keeps the host, initWithFrame builds the
 * box and its rich text view, then setText and showWithAnimated add it to the host. Each setter
 * that changes title, text or position calls reloadLayout, which stacks title and text inside the
 * box and places the box by the screen's height. Timed hides run on the main run loop, and their
 * ids are kept so that any hide cancels the pending ones first.
 */
#include "shared_utils/ui/SUAlertToastView.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"

#include <limits>

namespace {

// The toast window is the first application window whose class name is exactly this; the key
// window is used only when none matches.
constexpr const char* kMainWindowClassName = "SUMainWindow";
constexpr double kKeyWindowToastSeconds = 3.0;
constexpr double kDefaultShowDelay = 0.5;
constexpr double kFadeInSeconds = 0.24;
constexpr double kFadeOutSeconds = 0.25;
// Codes stored in appearPostion_: each picks a rise above the screen's bottom, and any other value
// puts the box 100 points below the top.
constexpr std::int32_t kNearBottom = 0;
constexpr std::int32_t kHigherUp = 1;
constexpr CGFloat kNearBottomRise = 150;
constexpr CGFloat kHigherUpRise = 280;
constexpr CGFloat kTopPosition = 100;
constexpr CGFloat kBoxMargin = 10;
constexpr CGFloat kTextInset = 20;
constexpr CGFloat kTextWidthLoss = 60;
constexpr CGFloat kTextGap = 10;
constexpr CGFloat kBoxBottomPadding = 15;
constexpr CGFloat kTitleTop = 5;
constexpr CGFloat kTitleMinimumHeight = 25;
constexpr CGFloat kTitlePadding = 10;
constexpr CGFloat kToastTitleFontSize = 20;

std::shared_ptr<UIWindow> toastWindow()
{
    auto application = UIApplication::sharedApplication();
    for (const auto& window : application->windows()) {
        if (window->className() == kMainWindowClassName)
            return window;
    }
    return application->keyWindow();
}

}

std::shared_ptr<SUAlertToastView> SUAlertToastView::showToView(const std::shared_ptr<UIView>& host, bool animated,
    const std::string& text)
{
    auto toast = std::make_shared<SUAlertToastView>();
    toast->initWithView(host);
    toast->setText(text);
    toast->showWithAnimated(animated);
    return toast;
}

std::shared_ptr<SUAlertToastView> SUAlertToastView::showToView(const std::shared_ptr<UIView>& host, bool animated,
    const std::string& text, double delay)
{
    auto toast = std::make_shared<SUAlertToastView>();
    toast->initWithView(host);
    toast->setText(text);
    toast->showWithAnimated(animated, delay);
    return toast;
}

std::shared_ptr<SUAlertToastView> SUAlertToastView::showOnKeyWindowWithText(const std::string& text,
    const std::optional<std::string>& title)
{
    // The toast is already on screen, with its 3-second hide scheduled, when title and position
    // are set; each of these setters lays the box out again.
    auto toast = showToView(toastWindow(), true, text, kKeyWindowToastSeconds);
    toast->setTitle(title);
    toast->setAppearPostion(kHigherUp);
    return toast;
}

std::shared_ptr<SUAlertToastView> SUAlertToastView::showOnKeyWindowWithText(const std::string& text)
{
    return showOnKeyWindowWithText(text, std::nullopt);
}

void SUAlertToastView::delayShowOnKeyWindowWithText(const std::string& text, double timeInterval)
{
    // The text is copied into the timer's block, so the caller's string need not outlive it;
    // nothing is returned, so the delayed toast cannot be cancelled through this call.
    NSTimer::scheduledTimerWithTimeInterval(timeInterval, false, [text](NSTimer&) { showOnKeyWindowWithText(text); });
}

void SUAlertToastView::delayShowOnKeyWindowWithText(const std::string& text)
{
    delayShowOnKeyWindowWithText(text, kDefaultShowDelay);
}

bool SUAlertToastView::hiddenFromView(UIView& view, bool animated)
{
    // Only direct subviews are searched, in order, and the loop returns right after hiding the
    // first toast.
    for (const auto& subview : view.subviews()) {
        if (auto toast = std::dynamic_pointer_cast<SUAlertToastView>(subview)) {
            toast->hiddenWithAnimated(animated);
            return true;
        }
    }
    return false;
}

std::size_t SUAlertToastView::hiddenAllViewFromView(UIView& view, bool animated)
{
    std::size_t hidden = 0;
    // Iterates over a copy of the subview list, because a non-animated hide removes the toast from
    // the view while the loop is still running.
    for (const auto& subview : std::vector(view.subviews())) {
        if (auto toast = std::dynamic_pointer_cast<SUAlertToastView>(subview)) {
            toast->hiddenWithAnimated(animated);
            ++hidden;
        }
    }
    return hidden;
}

void SUAlertToastView::initWithView(const std::shared_ptr<UIView>& host)
{
    // A null host gives a zero frame and a null toView_, so a later showWithAnimated returns
    // without showing anything.
    initWithFrame(host ? host->bounds() : CGRectZero);
    toView_ = host;
}

void SUAlertToastView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    setBackgroundColor(UIColor::clearColor());
    setUserInteractionEnabled(false);
    contentView_ = UIView::create();
    contentView_->setBackgroundColor(UIColor::colorWithRed(232.0 / 255, 232.0 / 255, 232.0 / 255, 1));
    contentView_->layer()->setBorderColor(UIColor::grayColor());
    contentView_->layer()->setBorderWidth(1);
    contentView_->layer()->setCornerRadius(5);
    contentView_->setClipsToBounds(true);
    addSubview(contentView_);
    textLabel_ = UIView::create<SURichTextView>();
    textLabel_->setTextColor(UIColor::blackColor());
    textLabel_->setTextAlignment(static_cast<std::int64_t>(NSTextAlignment::Center));
    textLabel_->setBackgroundColor(UIColor::clearColor());
    contentView_->addSubview(textLabel_);
    appearPostion_ = kNearBottom;
    reloadLayout();
}

void SUAlertToastView::addTitleLabel()
{
    const CGFloat width = contentView_->bounds().size.width - 2 * kBoxMargin;
    titleLabel_ = UIView::create<UILabel>(CGRectMake(kBoxMargin, kTitleTop, width, kTitleMinimumHeight));
    titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(kToastTitleFontSize));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    titleLabel_->setBackgroundColor(UIColor::clearColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextColor(UIColor::blackColor());
    contentView_->addSubview(titleLabel_);
}

void SUAlertToastView::setTitle(const std::optional<std::string>& title)
{
    if (title == title_)
        return;
    title_ = title;
    // A missing or empty title removes the label, and reloadLayout then starts the text 10 points
    // from the box's top again.
    if (!title_ || title_->empty()) {
        if (titleLabel_)
            titleLabel_->removeFromSuperview();
        titleLabel_.reset();
        reloadLayout();
        return;
    }
    if (!titleLabel_)
        addTitleLabel();
    const CGFloat width = contentView_->bounds().size.width - 2 * kBoxMargin;
    // The title is measured at the box's inner width: a measured height of 40 becomes 40 + 10 = 50
    // points, while 18, not above the 25-point minimum, becomes 25.
    const CGFloat height = titleLabel_->font().sizeOfText(*title_, width).height;
    titleLabel_->setFrame(CGRectMake(kBoxMargin, kTitleTop, width, height > kTitleMinimumHeight ? height + kTitlePadding : kTitleMinimumHeight));
    titleLabel_->setText(title_);
    reloadLayout();
}

void SUAlertToastView::setText(const std::optional<std::string>& text)
{
    if (text == text_)
        return;
    text_ = text;
    textLabel_->setText(text_);
    // A provisional frame 60 points narrower than the toast makes sizeToFit wrap at that width;
    // reloadLayout keeps the fitted height.
    textLabel_->setFrame(CGRectMake(kTextInset, 0, bounds().size.width - kTextWidthLoss, kTextGap));
    textLabel_->sizeToFit();
    reloadLayout();
}

void SUAlertToastView::setBoldText(const std::string& text)
{
    textLabel_->setBoldTextArray({ text });
}

void SUAlertToastView::setAppearPostion(std::int32_t position)
{
    if (position == appearPostion_)
        return;
    appearPostion_ = position;
    reloadLayout();
}

void SUAlertToastView::reloadLayout()
{
    // Example with a toast 375 wide on an 812-high screen, no title and text 40 high: the text
    // starts at 10, the box is 355 wide at x 10 and 10 + 40 + 15 = 65 high, and near the bottom
    // its top is 812 − 150 = 662; the screen, not the host, decides the top.
    float textTop = kTextGap;
    if (titleLabel_) {
        CGRect title = titleLabel_->frame();
        textTop = static_cast<float>(title.origin.y + title.size.height + kTextGap);
    }
    const CGFloat textHeight = textLabel_->frame().size.height;
    textLabel_->setFrame(CGRectMake(kTextInset, textTop, bounds().size.width - kTextWidthLoss, textHeight));
    const CGFloat screenHeight = UIScreen::mainScreen().bounds().size.height;
    CGFloat boxTop = kTopPosition;
    if (appearPostion_ == kNearBottom)
        boxTop = screenHeight - kNearBottomRise;
    else if (appearPostion_ == kHigherUp)
        boxTop = screenHeight - kHigherUpRise;
    contentView_->setFrame(CGRectMake(kBoxMargin, boxTop, bounds().size.width - 2 * kBoxMargin, textTop + textHeight + kBoxBottomPadding));
}

void SUAlertToastView::showWithAnimated(bool animated)
{
    if (!toView_)
        return;
    // Alpha drops to zero before the toast joins the host, so it never shows at full opacity
    // before the fade.
    setAlpha(0);
    toView_->addSubview(sharedAs<UIView>());
    if (!animated) {
        setAlpha(1);
        return;
    }
    UIView::animateWithDuration(kFadeInSeconds, [this] { setAlpha(1); });
}

void SUAlertToastView::showWithAnimated(bool animated, double delay)
{
    showWithAnimated(true);
    auto self = sharedAs<SUAlertToastView>();
    // The scheduled block holds a shared pointer, so the toast stays alive until its hide runs;
    // the id is kept so that a manual hide can cancel it.
    delayedHides_.push_back(NSRunLoop::mainRunLoop().schedule(delay, [self, animated] { self->hiddenWithAnimated(animated); }));
}

void SUAlertToastView::cancelDelayedHides()
{
    for (auto id : delayedHides_)
        NSRunLoop::mainRunLoop().cancel(id);
    delayedHides_.clear();
}

void SUAlertToastView::hiddenWithAnimated(bool animated)
{
    // Pending timed hides are cancelled first, so none runs again on a toast that was already
    // hidden.
    cancelDelayedHides();
    if (!animated) {
        removeFromSuperview();
        return;
    }
    auto self = sharedAs<SUAlertToastView>();
    // The completion block holds a shared pointer, which keeps the toast alive through the fade
    // until it removes itself from the host.
    UIView::animateWithDuration(kFadeOutSeconds, [this] { setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}
