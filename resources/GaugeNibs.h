#pragma once

#include "platform/uikit/UINib.h"

namespace kovaline {

// The nibs of the two home gauges, "ZAVBankView" and "ZAVDataView", each holding one top-level
// view of its class laid out at its design size with its outlets connected.
class GaugeNibs {
public:
    static UINib::Objects buildBankView(const std::shared_ptr<NSObject>& owner);
    static UINib::Objects buildDataView(const std::shared_ptr<NSObject>& owner);
};

}
