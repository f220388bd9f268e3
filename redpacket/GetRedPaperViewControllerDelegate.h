#pragma once

#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVRedPaper.h"

#include <memory>

// Told by the grab popup what the user chose; the owner grabs and navigates.
class GetRedPaperViewControllerDelegate {
public:
    virtual ~GetRedPaperViewControllerDelegate() = default;

    // The user wants to see the several packets found.
    virtual void didClickedGetRedPapers() = 0;
    // The user opens this packet.
    virtual void didClickedGetRedPaper(const std::shared_ptr<ZAVRedPaper>& redPaper) = 0;
    // The popup has closed itself.
    virtual void didFinishedGetRedPaper() = 0;
    // The user wants to see the data received.
    virtual void didClickedGetFlow(const ZAVGetRedPaper::BalanceList& balanceList) = 0;
};
