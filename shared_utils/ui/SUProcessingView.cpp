/*
 * Builds and lays out the busy indicator: a transparent view the size of its host that holds a
 * rounded black box with a spinner and, stacked below it, an optional percentage label, progress
 * bar and text label. The static helpers make an indicator, find one on the front window, or
 * remove indicators from windows; initWithView makes one and showIsMaskView adds it to the host.
 * Each setter that adds or removes a part resizes the box and calls reloadSubviews, which stacks
 * the parts from the top and recentres the box. progress_ is kept while the label and bar are
 * absent, so each picks it up when created.
 */
#include "shared_utils/ui/SUProcessingView.h"

#include "platform/uikit/UIApplication.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr CGFloat kSpinnerTop = 30;
constexpr CGFloat kSpacing = 15;
constexpr CGFloat kBoxCornerRadius = 6;
constexpr double kBoxAlpha = 0.8;
constexpr CGFloat kPlainBoxWidth = 90;
constexpr CGFloat kBarBoxWidth = 250;
constexpr CGFloat kBarSideMargin = 20;
constexpr CGFloat kBarHeight = 8;
constexpr CGFloat kTextSideMargin = 15;
constexpr CGFloat kTextFontSize = 18;
constexpr CGFloat kPercentHeight = 30;
constexpr const char* kTextEffectsWindowClass = "UITextEffectsWindow";

// Clear, white and centred; used for both the percentage label and the text label.
std::shared_ptr<UILabel> makeWhiteLabel(const CGRect& frame)
{
    auto label = UIView::create<UILabel>(frame);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

}

std::shared_ptr<SUProcessingView> SUProcessingView::showWithView(const std::shared_ptr<UIView>& host)
{
    return showWithView(host, true);
}

std::shared_ptr<SUProcessingView> SUProcessingView::showWithView(const std::shared_ptr<UIView>& host, bool isMaskView)
{
    auto indicator = initWithView(host);
    indicator->showIsMaskView(isMaskView);
    return indicator;
}

// The front window is the last one listed, or the one before it when the last is the text-effects
// window and another exists; the key window is used only when the list is empty.
std::shared_ptr<SUProcessingView> SUProcessingView::showOnKeywindow()
{
    auto windows = UIApplication::sharedApplication()->windows();
    std::shared_ptr<UIWindow> window;
    if (windows.empty()) {
        window = UIApplication::sharedApplication()->keyWindow();
    } else {
        window = windows.back();
        if (window->className() == kTextEffectsWindowClass && windows.size() > 1)
            window = windows[windows.size() - 2];
    }
    if (!window)
        return nullptr;
    // An indicator already directly on the window is returned instead, so repeated calls do not
    // stack indicators.
    for (const auto& subview : window->subviews()) {
        if (auto existing = std::dynamic_pointer_cast<SUProcessingView>(subview))
            return existing;
    }
    return showWithView(window);
}

void SUProcessingView::hiddenFromKeyWindow()
{
    // Only indicators that are direct subviews of a window are removed; deeper ones stay.
    for (const auto& window : UIApplication::sharedApplication()->windows())
        hiddenAllProcessViewWithView<SUProcessingView>(window);
}

std::shared_ptr<SUProcessingView> SUProcessingView::initWithView(const std::shared_ptr<UIView>& host)
{
    // A null host gives a zero frame and an empty weak reference, so showIsMaskView later adds
    // nothing.
    auto indicator = UIView::create<SUProcessingView>(host ? host->bounds() : CGRectZero);
    indicator->view_ = host;
    return indicator;
}

void SUProcessingView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    CGFloat width = frame.size.width;
    CGFloat height = frame.size.height;
    // A 90 by 150 box whose position is replaced: reloadSubviews squares it to 150 by 150 and
    // centres it; with a spinner of height s and no other parts, the box ends 60 + s high.
    contentView_ = UIView::create(CGRectMake(width / 2 - 125, height / 2 - 75, kPlainBoxWidth, 150));
    contentView_->layer()->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, kBoxAlpha));
    contentView_->layer()->setCornerRadius(kBoxCornerRadius);
    addSubview(contentView_);
    activity_ = UIActivityIndicatorView::createWithStyle(UIActivityIndicatorViewStyle::WhiteLarge);
    activity_->startAnimating();
    contentView_->addSubview(activity_);
    reloadSubviews();
}

void SUProcessingView::show()
{
    showIsMaskView(true);
}

void SUProcessingView::showIsMaskView(bool isMaskView)
{
    auto host = view_.lock();
    if (!host)
        return;
    host->addSubview(sharedView());
    // With interaction on, the full-size indicator takes every touch over the host; with it off,
    // touches pass to the views beneath.
    setUserInteractionEnabled(isMaskView);
}

void SUProcessingView::hidden()
{
    removeFromSuperview();
}

void SUProcessingView::setContentFrame(const CGRect& frame)
{
    contentView_->setFrame(frame);
}

void SUProcessingView::reloadSubviews()
{
    CGRect box = contentView_->frame();
    // A box taller than wide becomes a square of its height at the origin; the final position is
    // set at the end of this pass.
    if (box.size.height > box.size.width)
        setContentFrame(CGRectMake(0, 0, box.size.height, box.size.height));
    CGFloat contentWidth = contentView_->frame().size.width;
    auto middle = static_cast<float>(contentWidth / 2);
    CGSize spinner = activity_->bounds().size;
    activity_->setFrame(CGRectMake(middle - spinner.width / 2, kSpinnerTop, spinner.width, spinner.height));
    CGFloat y = kSpinnerTop + spinner.height + kSpacing;
    // Parts go below the spinner in this order: percentage, bar, text; absent ones are skipped,
    // and each is followed by 15 points.
    for (const std::shared_ptr<UIView>& part : { std::static_pointer_cast<UIView>(progressLabel_),
             std::static_pointer_cast<UIView>(progressView_), std::static_pointer_cast<UIView>(textLabel_) }) {
        if (!part)
            continue;
        CGSize size = part->bounds().size;
        part->setFrame(CGRectMake(middle - size.width / 2, y, size.width, size.height));
        y += size.height + kSpacing;
    }
    // Adds a bottom margin of 15 after the last part's spacing, giving 15 + 15 of space below the
    // last part.
    CGFloat contentHeight = y + kSpacing;
    CGSize own = bounds().size;
    // Centres the box in the indicator, then moves it by the left and top insets and shrinks it by
    // their sums; example: an indicator of 320 by 480 with a 150 by 100 box and zero insets gives
    // (85, 190, 150, 100).
    setContentFrame(CGRectMake(own.width / 2 - middle + contentInsets_.left,
        contentInsets_.top + own.height / 2 - contentHeight / 2,
        contentWidth - (contentInsets_.left + contentInsets_.right),
        contentHeight - (contentInsets_.top + contentInsets_.bottom)));
}

void SUProcessingView::setText(const std::optional<std::string>& text)
{
    // An equal value, including nullopt twice, changes nothing and skips layout.
    if (text == text_)
        return;
    text_ = text;
    if (!text) {
        if (!textLabel_)
            return;
        textLabel_->removeFromSuperview();
        textLabel_.reset();
        reloadSubviews();
        return;
    }
    if (!textLabel_) {
        textLabel_ = makeWhiteLabel(CGRectZero);
        textLabel_->setNumberOfLines(0);
        textLabel_->setFont(UIFont::boldSystemFontOfSize(kTextFontSize));
        contentView_->addSubview(textLabel_);
    }
    // The label gets the box's width less 30 before sizeToFit, so the unlimited lines wrap at that
    // width.
    textLabel_->setFrame(CGRectMake(kTextSideMargin, 0, contentView_->frame().size.width - 2 * kTextSideMargin, 0));
    textLabel_->setText(*text);
    textLabel_->sizeToFit();
    // Without a bar, the box only grows to fit the text plus margins; with a bar, the 250 width
    // stays.
    if (!progressView_) {
        CGRect box = contentView_->frame();
        box.size.width = std::max(box.size.width, textLabel_->frame().size.width + 2 * kTextSideMargin);
        setContentFrame(box);
    }
    reloadSubviews();
}

std::string SUProcessingView::percentText() const
{
    // Truncates the value, e.g. 0.456 becomes "45%".
    return fmt::format("{}%", static_cast<int>(progress_ * 100));
}

void SUProcessingView::setProgress(float progress)
{
    if (progress == progress_)
        return;
    progress_ = progress;
    // Only parts that exist are updated; the stored value reaches parts made later.
    if (progressLabel_)
        progressLabel_->setText(percentText());
    if (progressView_)
        progressView_->setProgress(progress);
}

void SUProcessingView::setShowProgresNumber(bool show)
{
    setShowProgresNumber(show, true);
}

// Passing false lets a caller make several changes and lay out once.
void SUProcessingView::setShowProgresNumber(bool show, bool reloadLayout)
{
    if (show == showProgresNumber_)
        return;
    showProgresNumber_ = show;
    if (show) {
        // Spans the full box width at 30 points high; reloadSubviews puts it first, above the bar
        // and the text.
        progressLabel_ = makeWhiteLabel(CGRectMake(0, 0, contentView_->frame().size.width, kPercentHeight));
        progressLabel_->setText(percentText());
        contentView_->addSubview(progressLabel_);
    } else if (progressLabel_) {
        progressLabel_->removeFromSuperview();
        progressLabel_.reset();
    }
    if (reloadLayout)
        reloadSubviews();
}

void SUProcessingView::setShowProgressView(bool show)
{
    if (show == showProgressView_)
        return;
    showProgressView_ = show;
    if (show) {
        // The box is made 250 wide before the bar is created, because the bar's width derives from
        // it: 250 - 40 gives a 210 by 8 bar.
        setContentFrame(CGRectMake(0, 0, kBarBoxWidth, 0));
        progressView_ = UIView::create<SUProgressView>(
            CGRectMake(kBarSideMargin, 0, contentView_->frame().size.width - 2 * kBarSideMargin, kBarHeight));
        contentView_->addSubview(progressView_);
        progressView_->setProgress(progress_);
    } else {
        if (progressView_) {
            progressView_->removeFromSuperview();
            progressView_.reset();
        }
        // Without the bar, the box falls back to the text width plus 30, or to 90 when there is no
        // text.
        CGFloat width = textLabel_ ? textLabel_->frame().size.width + 2 * kTextSideMargin : kPlainBoxWidth;
        setContentFrame(CGRectMake(0, 0, width, 0));
    }
    reloadSubviews();
}

void SUProcessingView::setContentInsets(const UIEdgeInsets& insets)
{
    if (insets == contentInsets_)
        return;
    contentInsets_ = insets;
    CGRect box = contentView_->frame();
    CGSize own = bounds().size;
    // Applies the insets to the current box around the indicator's centre; example: an indicator
    // of 320 by 480, a 150 by 100 box and insets of 10 on every side give (95, 200, 130, 80).
    setContentFrame(CGRectMake(own.width / 2 - box.size.width / 2 + insets.left, own.height / 2 - box.size.height / 2 + insets.top,
        box.size.width - (insets.left + insets.right), box.size.height - (insets.top + insets.bottom)));
}
