#pragma once

#include "bank/GaugeView.h"
#include "bank/ZAVBankViewDelegate.h"

#include <memory>

// The data-bank gauge: a bank picture into which a coin drops, or out of which it falls, with a
// normal and a low look. Made from the nib "ZAVBankView" (SUViewCategory::initFromNib), designed
// at 175 × 210 and rescaled to the frame its owner gives it.
//
//   auto bank = SUViewCategory::initFromNib<ZAVBankView>();
//   bank->setFrame(container->bounds());
//   bank->setIsLow(total < 102400);
//   bank->startAnimation();
class ZAVBankView : public kovaline::GaugeView {
public:
    static constexpr CGSize kDesignSize { 175, 210 };
    static constexpr CGFloat kIconHeight = 25.0;
    static constexpr double kDefaultDuration = 2.0;
    // Coin positions at the design size: in the bank, normal and low, and fallen out.
    static constexpr CGFloat kInY = 71.3;
    static constexpr CGFloat kLowInY = 89.7;
    static constexpr CGFloat kOutY = 115;

    void onUiInit() override;
    void startRealAnimation() override;
    // Plays the coin out of the bank, from its in position.
    void outAnimation();
    void startRealOutAnimation();

    std::weak_ptr<ZAVBankViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ZAVBankViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Seconds of the coin animations; 0 or less becomes 2.0 when one starts.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double duration) { animationDuration_ = duration; }

    // Outlets of the nib beyond the gauge's: the coin's area and the coin.
    struct CoinOutlets {
        std::weak_ptr<NSLayoutConstraint> topOfMoney;
        std::weak_ptr<NSLayoutConstraint> heightOfMoney;
        std::weak_ptr<NSLayoutConstraint> heigthOfIcon;
    };
    const CoinOutlets& coinOutlets() const { return coinOutlets_; }
    void setCoinOutlets(CoinOutlets outlets) { coinOutlets_ = std::move(outlets); }

protected:
    CGSize designSize() const override { return kDesignSize; }
    double animationStartDelay() const override { return 0; }
    void applyLook() override;
    void onDelayedLayout() override;
    void scaleOwnConstraints(CGFloat delta) override;

private:
    double usedDuration();
    CGFloat inY() const;
    // Moves the coin to y over the duration and tells the delegate when the move has ended.
    void moveCoinTo(CGFloat y);

    std::weak_ptr<ZAVBankViewDelegate> delegate_;
    double animationDuration_ = 0;
    CGFloat orgHeighOfIcon_ = kIconHeight;
    CoinOutlets coinOutlets_;
};
