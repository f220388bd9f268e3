#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/uikit/UIColor.h"

#include <memory>

// The application's two theme colours: the brand colour and the accent of the data records.
class ZAVTheme : public NSObject {
public:
    static std::shared_ptr<ZAVTheme> sharedTheme();

    const UIColor& ZAVBlue() const { return ZAVBlue_; }
    void setZAVBlue(const UIColor& color) { ZAVBlue_ = color; }
    const UIColor& ZAVOrange() const { return ZAVOrange_; }
    void setZAVOrange(const UIColor& color) { ZAVOrange_ = color; }

private:
    UIColor ZAVBlue_ = UIColor::colorWithRed(44 / 255.0, 208 / 255.0, 161 / 255.0, 1.0);
    UIColor ZAVOrange_ = UIColor::colorWithRed(242 / 255.0, 62 / 255.0, 66 / 255.0, 1.0);
};
