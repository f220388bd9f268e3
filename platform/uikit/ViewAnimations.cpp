/*
 * Tracks view animation blocks in one shared registry so that each completion runs once: with true
 * when its timer fires after delay + duration, or with false when a later block or an explicit
 * interrupt touches one of its layers. run makes the new animation both running and the open block
 * while the animations callback runs. View setters call noteChange during that time, which
 * interrupts other running animations on the layer and ties the layer to the open block.
 * Completions run only from the main run loop, either from the scheduled timer or from a posted
 * call.
 */
#include "platform/uikit/ViewAnimations.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/SharedInstances.h"

#include <algorithm>
#include <vector>

namespace kovaline {
namespace {

// Layers are held weakly, so an animation never keeps a layer alive. touches compares identity,
// and a layer that has been destroyed matches nothing.
struct Animation {
    std::vector<std::weak_ptr<CALayer>> layers;
    std::function<void(bool)> completion;
    uint64_t timer = 0;

    bool touches(const CALayer& layer) const
    {
        return std::any_of(layers.begin(), layers.end(), [&](const auto& held) { return held.lock().get() == &layer; });
    }
};

// running holds each animation strongly until it completes or is interrupted. openBlocks is a
// stack for nested run calls, and back() is the innermost block whose callback is running.
struct AnimationRegistry {
    std::vector<std::shared_ptr<Animation>> running;
    std::vector<std::shared_ptr<Animation>> openBlocks;

    void remove(const std::shared_ptr<Animation>& animation)
    {
        std::erase(running, animation);
    }
};

AnimationRegistry& animationRegistry()
{
    return *sharedInstance<AnimationRegistry>();
}

void complete(const std::shared_ptr<Animation>& animation, bool finished)
{
    if (animation->completion)
        animation->completion(finished);
}

// except is the open block, so a block's own changes never interrupt it. Matches are gathered
// first because removing from running while looping over it would invalidate the loop.
void interruptRunning(const CALayer& layer, const Animation* except)
{
    auto& running = animationRegistry().running;
    std::vector<std::shared_ptr<Animation>> interrupted;
    for (const auto& animation : running) {
        if (animation.get() != except && animation->touches(layer))
            interrupted.push_back(animation);
    }
    for (const auto& animation : interrupted) {
        animationRegistry().remove(animation);
        // Cancelling the timer keeps the finished-true completion from also running. The posted
        // call holds the animation strongly, so its completion outlives the removal from the
        // registry.
        NSRunLoop::mainRunLoop().cancel(animation->timer);
        NSRunLoop::mainRunLoop().post([animation] { complete(animation, false); });
    }
}

}

void ViewAnimations::run(double duration, double delay, const std::function<void()>& animations,
    std::function<void(bool finished)> completion)
{
    auto animation = std::make_shared<Animation>();
    animation->completion = std::move(completion);
    animationRegistry().running.push_back(animation);
    // The animation is pushed before the callback runs so that noteChange inside it ties layers to
    // this block. It is popped right after.
    animationRegistry().openBlocks.push_back(animation);
    if (animations)
        animations();
    animationRegistry().openBlocks.pop_back();
    std::weak_ptr<Animation> weakAnimation = animation;
    // A negative total waits zero: delay 0.2 with duration -1 gives max(0, -0.8) = 0.
    animation->timer = NSRunLoop::mainRunLoop().schedule(std::max(0.0, delay + duration), [weakAnimation] {
        // The weak capture lets the timer end without running anything if the animation is already
        // gone.
        auto animation = weakAnimation.lock();
        if (!animation)
            return;
        animationRegistry().remove(animation);
        complete(animation, true);
    });
}

void ViewAnimations::noteChange(const std::shared_ptr<CALayer>& layer)
{
    auto& openBlocks = animationRegistry().openBlocks;
    // Outside any block, a change applies at once with nothing tracked or interrupted.
    if (openBlocks.empty() || !layer)
        return;
    auto& current = openBlocks.back();
    interruptRunning(*layer, current.get());
    // A layer changed twice in one block is stored only once.
    if (!current->touches(*layer))
        current->layers.push_back(layer);
}

void ViewAnimations::interrupt(const CALayer& layer)
{
    // With no exception given, every running animation on the layer is interrupted, including an
    // open block.
    interruptRunning(layer, nullptr);
}

}
