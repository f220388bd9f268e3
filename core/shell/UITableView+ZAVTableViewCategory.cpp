/*
 * Keeps an image overlay on a table view, together with an optional tap target and operation, as
 * associated objects of the table under four keys. showIssueWithImage first runs removeIssueView,
 * so a second call replaces the earlier overlay instead of stacking on it. The tap gesture is
 * created against the table, so onTapMaksImageView receives the table and reads the target and
 * selector back from it rather than holding copies of its own. removeIssueView takes the image
 * view off screen and sets all four stored values back to empty.
 */
#include "core/shell/UITableView+ZAVTableViewCategory.h"

namespace ZAVTableViewCategory {
namespace {

// Keys of the overlay's state among the table's associated objects.
const char kMaskImageViewKey = 0;
// Only the addresses of these variables are used as keys; each one is a distinct object, so the
// four keys differ even though their values are equal.
const char kMaskImageViewTargetKey = 0;
const char kMaskImageViewSelectorKey = 0;
const char kMaskImageViewGestureKey = 0;

}

void showIssueWithImage(UITableView& table, std::shared_ptr<UIImage> image, std::shared_ptr<NSObject> target,
    std::optional<SUTargetObject::Selector> selector)
{
    // Clearing first detaches any earlier image view and drops its gesture, target and selector,
    // so an overlay shown without a target keeps no tap action from a previous one.
    removeIssueView(table);
    auto imageView = UIImageView::createWithImage(std::move(image));
    imageView->setFrame(table.bounds());
    imageView->setBackgroundColor(UIColor::grayColor());
    imageView->setContentMode(UIViewContentMode::ScaleAspectFit);
    table.addSubview(imageView);
    setMaskImageView(table, imageView);
    // Decided before the moves below, because moving the target leaves it null.
    bool tappable = target && selector;
    setMaskImageViewTarget(table, std::move(target));
    setMaskImageViewSelector(table, std::move(selector));
    if (!tappable)
        return;
    imageView->setUserInteractionEnabled(true);
    // The recognizer targets the table, not the image view, so the handler gets the table and
    // finds the target and selector stored on it.
    auto self = table.sharedAs<UITableView>();
    auto gesture = UITapGestureRecognizer::create(self, &onTapMaksImageView);
    UITapGestureRecognizer::addToView(imageView, gesture);
    setMaskImageViewGesture(table, gesture);
}

void removeIssueView(UITableView& table)
{
    if (auto imageView = maskImageView(table))
        imageView->removeFromSuperview();
    setMaskImageView(table, nullptr);
    setMaskImageViewGesture(table, nullptr);
    setMaskImageViewTarget(table, nullptr);
    setMaskImageViewSelector(table, std::nullopt);
}

void onTapMaksImageView(UITableView& table, UITapGestureRecognizer&)
{
    auto target = maskImageViewTarget(table);
    auto selector = maskImageViewSelector(table);
    // A tap does nothing when removeIssueView has already cleared the target or selector, or when
    // the selector carries no callable.
    if (target && selector && selector->send)
        selector->send(*target, {});
}

std::shared_ptr<UIImageView> maskImageView(const UITableView& table)
{
    return table.associated<UIImageView>(&kMaskImageViewKey);
}

void setMaskImageView(UITableView& table, std::shared_ptr<UIImageView> imageView)
{
    table.setAssociatedObject(&kMaskImageViewKey, std::move(imageView));
}

std::shared_ptr<NSObject> maskImageViewTarget(const UITableView& table)
{
    return table.associated<NSObject>(&kMaskImageViewTargetKey);
}

void setMaskImageViewTarget(UITableView& table, std::shared_ptr<NSObject> target)
{
    table.setAssociatedObject(&kMaskImageViewTargetKey, std::move(target));
}

std::optional<SUTargetObject::Selector> maskImageViewSelector(const UITableView& table)
{
    auto selector = table.associated<SUTargetObject::Selector>(&kMaskImageViewSelectorKey);
    // Hands back a copy of the stored selector; nothing stored gives nullopt.
    return selector ? std::optional(*selector) : std::nullopt;
}

void setMaskImageViewSelector(UITableView& table, std::optional<SUTargetObject::Selector> selector)
{
    // An absent selector is stored as null, the same value that removeIssueView writes.
    auto stored = selector ? std::make_shared<SUTargetObject::Selector>(std::move(*selector)) : nullptr;
    table.setAssociatedObject(&kMaskImageViewSelectorKey, std::move(stored));
}

std::shared_ptr<UITapGestureRecognizer> maskImageViewGesture(const UITableView& table)
{
    return table.associated<UITapGestureRecognizer>(&kMaskImageViewGestureKey);
}

void setMaskImageViewGesture(UITableView& table, std::shared_ptr<UITapGestureRecognizer> gesture)
{
    table.setAssociatedObject(&kMaskImageViewGestureKey, std::move(gesture));
}

}
