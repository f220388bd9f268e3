#pragma once

#include "platform/uikit/CGAffineTransform.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace kovaline {

class Carousel;

// The carousel's tunable values that a delegate may override.
enum class CarouselOption { Wrap, VisibleItems, Count, Arc, Angle, Radius, Tilt, Spacing, FadeMin, FadeMax, FadeRange };

// How items are placed: side by side, or by the delegate's item transform.
enum class CarouselType { Linear, Custom };

// Gives a carousel its items.
class CarouselDataSource {
public:
    virtual ~CarouselDataSource() = default;
    virtual long numberOfItemsInCarousel(Carousel& carousel) = 0;
    // The view of the item; the view the item had before, to be reused, or nil.
    virtual std::shared_ptr<UIView> carouselViewForItemAtIndex(Carousel& carousel, long index, std::shared_ptr<UIView> reusingView) = 0;
};

// Answers a carousel's questions and hears what the user did; every call is optional.
class CarouselDelegate {
public:
    virtual ~CarouselDelegate() = default;
    // The value of the option; nullopt keeps the carousel's own value.
    virtual std::optional<CGFloat> carouselValueForOption(Carousel&, CarouselOption, CGFloat) { return std::nullopt; }
    // For the custom type: the transform of an item at the offset from the centre, in items
    // (negative to the left), made from the base transform.
    virtual CGAffineTransform carouselItemTransformForOffset(Carousel&, CGFloat, const CGAffineTransform& base) { return base; }
    virtual void carouselCurrentItemIndexDidChange(Carousel&) { }
    virtual void carouselDidSelectItemAtIndex(Carousel&, long) { }
};

// A view that shows items side by side around its centre, placing each by a transform of its
// offset from the centre. A drag of half an item or more scrolls it by whole items; a tap on an
// item centres that item and selects it.
//
//   carousel->setDataSource(self);
//   carousel->setDelegate(self);
//   carousel->setType(CarouselType::Custom);
//   carousel->scrollToItemAtIndex(2, false);
class Carousel : public UIView {
public:
    std::weak_ptr<CarouselDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<CarouselDataSource> dataSource);
    std::weak_ptr<CarouselDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<CarouselDelegate> delegate) { delegate_ = std::move(delegate); }
    CarouselType type() const { return type_; }
    void setType(CarouselType type);
    // Kept for the scrolling of a real carousel; whole-item scrolls here are immediate.
    CGFloat scrollSpeed() const { return scrollSpeed_; }
    void setScrollSpeed(CGFloat speed) { scrollSpeed_ = speed; }

    // Asks the data source for the items again, handing each its former view to reuse.
    void reloadData();
    long numberOfItems() const { return static_cast<long>(items_.size()); }
    long currentItemIndex() const { return currentItemIndex_; }
    // Centres the item (clamped to the items); the delegate hears of a change of the current item.
    void scrollToItemAtIndex(long index, bool animated);
    // The view of the item; nil outside the items.
    std::shared_ptr<UIView> itemViewAtIndex(long index) const;

    long numberOfVisibleItems() const { return numberOfVisibleItems_; }
    void setNumberOfVisibleItems(long count) { numberOfVisibleItems_ = count; }
    // The width of one item: the first item view's width at the last reload unless set.
    CGFloat itemWidth() const { return itemWidth_; }
    void setItemWidth(CGFloat width) { itemWidth_ = width; }

    void layoutSubviews() override;
    // Items do not take touches of their own: the carousel scrolls and selects.
    std::shared_ptr<UIView> hitTest(CGPoint point) override;
    void touchesBegan(const UITouch& touch) override;
    void touchesMoved(const UITouch&) override { }
    void touchesEnded(const UITouch& touch) override;
    void touchesCancelled(const UITouch&) override { }
    // The current item's place among the items and, when it has one, its accessibility label.
    ScreenText screenText() const override;

private:
    void placeItems();
    // The item under a point of the carousel, the nearest to the centre first; -1 for none.
    long itemAtPoint(CGPoint point) const;

    std::weak_ptr<CarouselDataSource> dataSource_;
    std::weak_ptr<CarouselDelegate> delegate_;
    CarouselType type_ = CarouselType::Linear;
    CGFloat scrollSpeed_ = 1;
    std::vector<std::shared_ptr<UIView>> items_;
    long currentItemIndex_ = 0;
    long numberOfVisibleItems_ = 0;
    CGFloat itemWidth_ = 0;
};

}
