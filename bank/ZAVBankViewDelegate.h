#pragma once

// Told by the bank gauge when a coin animation has ended.
class ZAVBankViewDelegate {
public:
    virtual ~ZAVBankViewDelegate() = default;
    virtual void didFinishAnimation() { }
};
