#pragma once

#include "bank/GaugeView.h"

#include <memory>

// The usable-data gauge: a small picture into which a data image slides, with a normal and a low
// look. Made from the nib "ZAVDataView" (SUViewCategory::initFromNib), designed at 112 × 150 and
// rescaled to the frame its owner gives it.
class ZAVDataView : public kovaline::GaugeView {
public:
    static constexpr CGSize kDesignSize { 112, 150 };
    static constexpr double kStartDelay = 1.0;
    static constexpr double kDuration = 2.0;
    // Data image positions at the design size, normal and low.
    static constexpr CGFloat kInY = 37.2;
    static constexpr CGFloat kLowInY = 46.5;

    void startRealAnimation() override;

    // Outlets of the nib beyond the gauge's: the data image's place and size.
    struct DataOutlets {
        std::weak_ptr<NSLayoutConstraint> topOfData;
        std::weak_ptr<NSLayoutConstraint> widthOfData;
        std::weak_ptr<NSLayoutConstraint> heightOfData;
    };
    const DataOutlets& dataOutlets() const { return dataOutlets_; }
    void setDataOutlets(DataOutlets outlets) { dataOutlets_ = std::move(outlets); }

protected:
    CGSize designSize() const override { return kDesignSize; }
    double animationStartDelay() const override { return kStartDelay; }
    void applyLook() override;
    void scaleOwnConstraints(CGFloat delta) override;

private:
    DataOutlets dataOutlets_;
};
