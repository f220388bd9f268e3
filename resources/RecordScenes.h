#pragma once

#include "platform/uikit/UIViewController.h"

namespace kovaline {

// The scene builder of the storyboard "Main" for the flow records "DataRecordViewController":
// the segments, the total and the table with its record cell "table_cell_rs_data".
class RecordScenes {
public:
    static constexpr const char* kRecordsTitle = "流量记录";

    static void buildRecordsView(UIViewController& owner);
};

}
