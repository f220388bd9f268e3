/*
 * Lays item views out around the view's centre and turns touches into scrolling and selection.
 * reloadData gets views from the data source, offering back the previous views by index, and
 * placeItems centres each one and shifts it by its offset from the current item, either by item
 * width or by the delegate's transform. hitTest claims every touch inside, so touchesEnded alone
 * tells a drag, which scrolls by whole items, from a tap, which centres and selects.
 */
#include "platform/kits/Carousel.h"

#include "platform/foundation/PrintableText.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kovaline {

namespace {

// A drag of at least this share of an item scrolls; anything shorter is a tap.
constexpr CGFloat kScrollThreshold = 0.5;

}

void Carousel::setDataSource(std::weak_ptr<CarouselDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    reloadData();
}

void Carousel::setType(CarouselType type)
{
    type_ = type;
    placeItems();
}

void Carousel::reloadData()
{
    auto source = dataSource_.lock();
    // The former views leave the view tree first and are then offered back by index as the views
    // to reuse.
    auto former = std::move(items_);
    items_.clear();
    for (const auto& item : former)
        item->removeFromSuperview();
    if (!source)
        return;
    long count = std::max(0L, source->numberOfItemsInCarousel(*this));
    // Items beyond the first few hundred could not be shown side by side anyway.
    count = std::min(count, 1000L);
    for (long index = 0; index < count; ++index) {
        auto reusing = static_cast<size_t>(index) < former.size() ? former[static_cast<size_t>(index)] : nullptr;
        auto view = source->carouselViewForItemAtIndex(*this, index, reusing);
        // A missing view becomes an empty UIView, so each index from the data source gets a view.
        items_.push_back(view ? view : UIView::create());
    }
    // The width is taken from the first item only while it is unset, so a width set earlier
    // survives reloads.
    if (itemWidth_ <= 0 && !items_.empty())
        itemWidth_ = items_.front()->bounds().size.width;
    // Keeps the current index valid for the new count; with no items it becomes 0.
    currentItemIndex_ = std::clamp(currentItemIndex_, 0L, std::max(0L, count - 1));
    numberOfVisibleItems_ = count;
    for (const auto& item : items_)
        addSubview(item);
    placeItems();
}

void Carousel::scrollToItemAtIndex(long index, bool)
{
    if (items_.empty())
        return;
    long target = std::clamp(index, 0L, numberOfItems() - 1);
    if (target == currentItemIndex_)
        return;
    currentItemIndex_ = target;
    placeItems();
    if (auto delegate = delegate_.lock())
        delegate->carouselCurrentItemIndexDidChange(*this);
}

std::shared_ptr<UIView> Carousel::itemViewAtIndex(long index) const
{
    if (index < 0 || index >= numberOfItems())
        return nullptr;
    return items_[static_cast<size_t>(index)];
}

void Carousel::layoutSubviews()
{
    UIView::layoutSubviews();
    placeItems();
}

void Carousel::placeItems()
{
    auto delegate = delegate_.lock();
    CGPoint middle = CGPointMake(bounds().size.width / 2, bounds().size.height / 2);
    for (long index = 0; index < numberOfItems(); ++index) {
        auto& item = items_[static_cast<size_t>(index)];
        // Example: with current item 2 and width 80, item 4 sits 160 points right of the centre
        // and item 0 sits 160 points left of it.
        auto offset = static_cast<CGFloat>(index - currentItemIndex_);
        item->setCenter(middle);
        if (type_ == CarouselType::Custom && delegate)
            item->setTransform(delegate->carouselItemTransformForOffset(*this, offset, CGAffineTransformIdentity));
        else
            item->setTransform(CGAffineTransformMakeTranslation(offset * itemWidth_, 0));
    }
}

std::shared_ptr<UIView> Carousel::hitTest(CGPoint point)
{
    // Returns the carousel itself rather than an item, so touches inside it come to the carousel's
    // own touch handlers.
    if (isHidden() || !isUserInteractionEnabled() || !pointInside(point))
        return nullptr;
    return sharedView();
}

void Carousel::touchesBegan(const UITouch&)
{
}

void Carousel::touchesEnded(const UITouch& touch)
{
    CGPoint end = touch.locationInView(this);
    // Horizontal distance from where the touch started, taken from window coordinates into the
    // carousel's, to where it ended.
    CGFloat dragged = end.x - convertPointFromView(touch.startLocation(), touch.window().get()).x;
    if (itemWidth_ > 0 && std::fabs(dragged) >= itemWidth_ * kScrollThreshold) {
        // Dragging left moves forward: with width 100, a drag of -160 rounds to -2 and moves the
        // current item from 3 to 5; a drag shorter than 50 counts as a tap.
        scrollToItemAtIndex(currentItemIndex_ - std::lround(dragged / itemWidth_), true);
        return;
    }
    long index = itemAtPoint(end);
    if (index < 0)
        return;
    scrollToItemAtIndex(index, true);
    if (auto delegate = delegate_.lock())
        delegate->carouselDidSelectItemAtIndex(*this, index);
}

long Carousel::itemAtPoint(CGPoint point) const
{
    std::vector<long> order(items_.size());
    std::iota(order.begin(), order.end(), 0L);
    // The stable sort keeps ties in index order, so at equal distance from the current item the
    // lower index is tried first.
    std::stable_sort(order.begin(), order.end(),
        [this](long first, long second) { return std::labs(first - currentItemIndex_) < std::labs(second - currentItemIndex_); });
    for (long index : order) {
        if (CGRectContainsPoint(items_[static_cast<size_t>(index)]->frame(), point))
            return index;
    }
    return -1;
}

UIView::ScreenText Carousel::screenText() const
{
    if (items_.empty())
        return { "carousel empty" };
    std::string line = "carousel item " + std::to_string(currentItemIndex_ + 1) + " of " + std::to_string(items_.size());
    auto current = itemViewAtIndex(currentItemIndex_);
    if (auto name = current ? current->accessibilityLabel() : std::nullopt)
        line += " " + quotedText(*name);
    return { line };
}

}
