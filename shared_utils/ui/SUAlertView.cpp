/*
 * Builds and lays out the self-drawn alert card. The initWithTitle overloads all end in the
 * three-argument one, which fixes the card at 280 × 200, resets its state, then sets title,
 * delegate and buttons; description lines come after. Every setter that changes content rebuilds
 * only what changed and calls reloadAllViewLayout, which stacks the pieces top-down, sets the
 * card's height and centres it in its superview. Each button carries its index as its tag, so a
 * tap runs buttonDone and then dismissWithClickedButtonIndex, which asks the delegate before
 * closing.
 */
#include "shared_utils/ui/SUAlertView.h"

namespace {

constexpr CGFloat kCardHeight = 200;
constexpr CGFloat kSideMargin = 15;
constexpr CGFloat kTopMargin = 15;
constexpr CGFloat kTitleHeight = 40;
constexpr CGFloat kAlertTitleFontSize = 18;
constexpr CGFloat kGap = 10;
constexpr CGFloat kButtonsGap = 15;
constexpr CGFloat kAlertButtonHeight = 50;
// Description line i carries tag i + 2.
constexpr long kFirstDescriptionTag = 2;

// Alignment codes: 1 centres, 2 aligns right, and every other value, 0 included, aligns left.
NSTextAlignment alignmentOf(std::int64_t alignment)
{
    switch (alignment) {
    case 1:
        return NSTextAlignment::Center;
    case 2:
        return NSTextAlignment::Right;
    default:
        return NSTextAlignment::Left;
    }
}

// Brings the list to the count: new ones made at the end, surplus ones removed from the end.
template <class View, class Make>
void resize(std::vector<std::shared_ptr<View>>& views, std::size_t count, Make make)
{
    // make is given the index that the new view will have.
    while (views.size() < count)
        views.push_back(make(views.size()));
    while (views.size() > count) {
        // Surplus views leave the card before they are dropped from the list.
        views.back()->removeFromSuperview();
        views.pop_back();
    }
}

}

void SUAlertView::initWithTitle(const std::optional<std::string>& title, const std::vector<std::shared_ptr<SUAlertItem>>& items,
    const std::shared_ptr<SUAlertViewDelegate>& delegate)
{
    initWithFrame(CGRectZero);
    initialize();
    setTitle(title);
    setDelegate(delegate);
    setButtonItems(items);
}

void SUAlertView::initWithTitle(const std::optional<std::string>& title, const std::vector<std::shared_ptr<SUAlertItem>>& items,
    const std::shared_ptr<SUAlertViewDelegate>& delegate, const std::vector<std::string>& describe)
{
    initWithTitle(title, items, delegate);
    setDescribeItems(describe);
}

void SUAlertView::initWithTitle(const std::optional<std::string>& title, const std::shared_ptr<SUAlertViewDelegate>& delegate,
    const std::vector<std::string>& buttonTitles)
{
    initWithTitle(title, plainItems(buttonTitles), delegate);
}

void SUAlertView::initWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
    const std::shared_ptr<SUAlertViewDelegate>& delegate, const std::vector<std::string>& buttonTitles)
{
    // A present message becomes the only description line; a missing one gives none.
    initWithTitle(title, plainItems(buttonTitles), delegate, message ? std::vector { *message } : std::vector<std::string> {});
}

void SUAlertView::initWithFrame(const CGRect&)
{
    // The frame passed in is ignored in favour of the fixed card size; later layouts keep this
    // width and change only the height.
    SUPopupCoverView::initWithFrame(CGRectMake(0, 0, kCardWidth, kCardHeight));
}

void SUAlertView::initialize()
{
    setTouchDissmissView(false);
    textAlignment_ = 0;
    descriLabelArray_.clear();
    buttonArray_.clear();
    descriLabelFont_ = UIFont::systemFontOfSize(16);
    descriLabelColor_ = UIColor::grayColor();
}

std::vector<std::shared_ptr<SUAlertItem>> SUAlertView::plainItems(const std::vector<std::string>& titles)
{
    std::vector<std::shared_ptr<SUAlertItem>> items;
    for (const auto& title : titles)
        items.push_back(SUAlertItem::itemWithTitle(title, std::nullopt));
    return items;
}

bool SUAlertView::sameItems(const std::vector<std::shared_ptr<SUAlertItem>>& first, const std::vector<std::shared_ptr<SUAlertItem>>& second)
{
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (!first[i]->isEqual(*second[i]))
            return false;
    }
    return true;
}

void SUAlertView::setTitle(const std::optional<std::string>& title)
{
    if (title == title_)
        return;
    title_ = title;
    // Only a missing title removes the label; an empty string still keeps a label and its 40-point
    // row.
    if (!title_) {
        if (titleLabel_)
            titleLabel_->removeFromSuperview();
        titleLabel_.reset();
        reloadAllViewLayout();
        return;
    }
    if (!titleLabel_) {
        titleLabel_ = UIView::create<UILabel>(CGRectMake(kSideMargin, kTopMargin, cardWidth() - 2 * kSideMargin, kTitleHeight));
        titleLabel_->setFont(UIFont::boldSystemFontOfSize(kAlertTitleFontSize));
        titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        titleLabel_->setNumberOfLines(0);
        titleLabel_->setTextAlignment(alignmentOf(textAlignment_));
        titleLabel_->setBackgroundColor(UIColor::clearColor());
        addSubview(titleLabel_);
    }
    titleLabel_->setText(title_);
    reloadAllViewLayout();
}

void SUAlertView::setCustomView(const std::shared_ptr<UIView>& view)
{
    if (view == customView_)
        return;
    if (customView_)
        customView_->removeFromSuperview();
    customView_ = view;
    if (customView_)
        addSubview(customView_);
    reloadAllViewLayout();
}

void SUAlertView::setButtonItems(const std::vector<std::shared_ptr<SUAlertItem>>& items)
{
    // An element-wise equal list changes nothing; otherwise existing buttons are reused, extra
    // ones are made or removed, and each button gets its new item.
    if (sameItems(items, buttonItems_))
        return;
    buttonItems_ = items;
    auto self = sharedAs<SUAlertView>();
    resize(buttonArray_, items.size(), [&](std::size_t) {
        auto button = UIView::create<SUAlertButton>(CGRectMake(kSideMargin, 0, cardWidth() - 2 * kSideMargin, kAlertButtonHeight));
        addSubview(button);
        button->addTarget(self, &SUAlertView::buttonDone, UIControlEventTouchUpInside);
        return button;
    });
    for (std::size_t i = 0; i < items.size(); ++i) {
        buttonArray_[i]->setItem(items[i]);
        // The tag is the button's index in the list, which buttonDone passes on as the clicked
        // index.
        buttonArray_[i]->setTag(static_cast<long>(i));
    }
    reloadAllViewLayout();
}

void SUAlertView::setDescribeItems(const std::vector<std::string>& texts)
{
    if (texts == describeItems_)
        return;
    describeItems_ = texts;
    resize(descriLabelArray_, texts.size(), [&](std::size_t index) {
        auto line = UIView::create<SUAlertLabel>(CGRectMake(kSideMargin, 0, cardWidth() - 2 * kSideMargin, 0));
        line->setFont(descriLabelFont_);
        line->setTextColor(descriLabelColor_);
        line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        line->setTextAlignment(alignmentOf(textAlignment_));
        line->setTag(static_cast<long>(index) + kFirstDescriptionTag);
        addSubview(line);
        return line;
    });
    // Each SUAlertLabel resizes to its text's height at its fixed width, so the layout below sees
    // the final heights.
    for (std::size_t i = 0; i < texts.size(); ++i)
        descriLabelArray_[i]->setText(texts[i]);
    reloadAllViewLayout();
}

void SUAlertView::setTextAlignment(std::int64_t alignment)
{
    if (alignment == textAlignment_)
        return;
    textAlignment_ = alignment;
    for (const auto& line : descriLabelArray_)
        line->setTextAlignment(alignmentOf(alignment));
    if (titleLabel_)
        titleLabel_->setTextAlignment(alignmentOf(alignment));
    reloadAllViewLayout();
}

void SUAlertView::setDelegate(const std::shared_ptr<SUAlertViewDelegate>& delegate)
{
    delegate_ = delegate;
}

void SUAlertView::buttonDone(UIControl& button)
{
    dismissWithClickedButtonIndex(button.tag(), true);
}

void SUAlertView::dismissWithClickedButtonIndex(std::int64_t index, bool)
{
    // The delegate is held weakly; once it is gone, taps do nothing and the alert stays open.
    auto delegate = delegate_.lock();
    if (!delegate)
        return;
    // A strong reference keeps the alert alive while the delegate's callbacks run.
    auto self = shared_from_this();
    // Any answer but true leaves the alert open without telling the delegate of the choice.
    if (delegate->suAlertViewWillSelectButtonIndex(*this, index) != true)
        return;
    delegate->suAlertViewDidSelectButtonIndex(*this, index);
    dismissViewAnimated(true);
}

void SUAlertView::reloadAllViewLayout()
{
    const CGFloat width = cardWidth();
    float y = kTopMargin;
    if (titleLabel_) {
        titleLabel_->setFrame(CGRectMake(kSideMargin, kTopMargin, width - 2 * kSideMargin, kTitleHeight));
        y = static_cast<float>(kTopMargin + kTitleHeight + kGap);
    }
    auto stack = [&y](UIView& view, CGFloat x) {
        CGRect frame = view.frame();
        view.setFrame(CGRectMake(x, y, frame.size.width, frame.size.height));
        y += static_cast<float>(frame.size.height + kGap);
    };
    // The custom view keeps its own x and size; only its y comes from the stack.
    if (customView_)
        stack(*customView_, customView_->frame().origin.x);
    for (const auto& line : descriLabelArray_)
        stack(*line, kSideMargin);
    y += static_cast<float>(kButtonsGap);
    for (const auto& button : buttonArray_)
        stack(*button, kSideMargin);
    const CGFloat height = y + kGap;
    auto parent = superview();
    // Without a superview only the size is set; the card is centred the next time layout runs
    // inside one.
    if (!parent) {
        setBounds(CGRectMake(0, 0, width, height));
        return;
    }
    CGSize area = parent->bounds().size;
    setFrame(CGRectMake((area.width - width) / 2, area.height / 2 - height / 2, width, height));
}
