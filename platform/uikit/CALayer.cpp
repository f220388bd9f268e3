/*
 * Keeps a layer's running animations in a map by key, each paired with the id of the main run loop
 * timer that ends it. Adding an animation schedules a timer for its duration; when it fires, the
 * entry is erased and the delegate is told the animation finished. Removal by key, or of all keys,
 * cancels the timer and reports the animation as unfinished.
 */
#include "platform/uikit/CALayer.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/ViewAnimations.h"

#include <vector>

void CALayer::removeAllAnimations()
{
    kovaline::ViewAnimations::interrupt(*this);
    // Keys are copied first because removeAnimationForKey erases from animations_, which would
    // invalidate the loop's iterators.
    std::vector<std::string> keys;
    for (const auto& [key, running] : animations_)
        keys.push_back(key);
    for (const auto& key : keys)
        removeAnimationForKey(key);
}

void CALayer::addAnimation(const std::shared_ptr<CAKeyframeAnimation>& animation, const std::string& key)
{
    // A replaced animation is reported as stopped unfinished and its timer cancelled before the
    // new one starts.
    removeAnimationForKey(key);
    // The timer callback holds the layer weakly, so a layer freed before the end is never touched.
    std::weak_ptr<CALayer> weakLayer = sharedAs<CALayer>();
    auto end = NSRunLoop::mainRunLoop().schedule(animation->duration(), [weakLayer, key, animation] {
        auto layer = weakLayer.lock();
        if (!layer)
            return;
        layer->animations_.erase(key);
        if (auto delegate = animation->delegate().lock())
            delegate->animationDidStop(*animation, true);
    });
    animations_[key] = { animation, end };
    if (auto delegate = animation->delegate().lock())
        delegate->animationDidStart(*animation);
}

std::shared_ptr<CAKeyframeAnimation> CALayer::animationForKey(const std::string& key) const
{
    auto found = animations_.find(key);
    return found == animations_.end() ? nullptr : found->second.animation;
}

void CALayer::removeAnimationForKey(const std::string& key)
{
    auto found = animations_.find(key);
    if (found == animations_.end())
        return;
    // Copied before the erase so the animation and timer id outlive the map entry.
    auto removed = found->second;
    animations_.erase(found);
    NSRunLoop::mainRunLoop().cancel(removed.end);
    if (auto delegate = removed.animation->delegate().lock())
        delegate->animationDidStop(*removed.animation, false);
}
