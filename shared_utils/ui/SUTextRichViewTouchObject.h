#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/CGGeometry.h"

// Where one laid-out line of a rich-text label sits in the view and which characters it holds.
struct SUTextRichViewTouchObject {
    CGRect rect;
    NSRange range;
};
