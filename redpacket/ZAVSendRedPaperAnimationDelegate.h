#pragma once

// Told when the packet-sending animation has ended.
class ZAVSendRedPaperAnimationDelegate {
public:
    virtual ~ZAVSendRedPaperAnimationDelegate() = default;
    virtual void didFinishSendRedPaperAnimation() = 0;
};
