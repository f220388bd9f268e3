#pragma once

// Told when the packet-opening animation has ended.
class ZAVGetRedPaperAnimationDelegate {
public:
    virtual ~ZAVGetRedPaperAnimationDelegate() = default;
    virtual void didFinishGetRedPaperAnimation() = 0;
};
