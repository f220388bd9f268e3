/*
 * Builds a keyframe animation for a key path, with no values, zero duration and no delegate.
 */
#include "platform/uikit/CAKeyframeAnimation.h"

std::shared_ptr<CAKeyframeAnimation> CAKeyframeAnimation::animationWithKeyPath(std::string keyPath)
{
    auto animation = std::make_shared<CAKeyframeAnimation>();
    animation->keyPath_ = std::move(keyPath);
    return animation;
}
