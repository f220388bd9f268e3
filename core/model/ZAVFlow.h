#pragma once

#include <string>

// An amount of data given in kilobytes, in the display form of the whole application: a number
// with at most two decimals and the unit KB, MB or GB (1536 KB reads "1.5MB").
class ZAVFlow {
public:
    static ZAVFlow getFlowWithKFlow(double kFlow);
    explicit ZAVFlow(double kFlow);

    // The amount in `unit`.
    double flow() const { return flow_; }
    const std::string& unit() const { return unit_; }
    // The number without meaningless zeros directly followed by the unit.
    std::string description() const;

private:
    void checkFlow();

    double flow_ = 0;
    std::string unit_ = "KB";
};
