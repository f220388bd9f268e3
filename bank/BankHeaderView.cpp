/*
 * Shows one page of the bank header. The kind picks a background, an icon and a caption template
 * from a two-entry table. The amount in kilobytes becomes a ZAVFlow, whose number fills the amount
 * label and whose unit fills the caption. Every setter ends by reapplying the look, so the caption
 * always carries the unit of the last amount set.
 */
#include "bank/BankHeaderView.h"

#include "shared_utils/foundation/SUStringUtils.h"

#include <fmt/format.h>

namespace {

struct Look {
    const char* background;
    const char* icon;
    const char* caption;
};

constexpr Look kLooks[] = {
    { "icon_get_data_bg", "icon_get_data", "累计获赠({})" },
    { "icon_send_data_bg", "icon_send_data", "累计赠送({})" },
};
// The caption's unit before any amount was set.
constexpr const char* kUnitBeforeAmount = "MB";

}

void BankHeaderView::onUiInit()
{
    applyLook();
}

void BankHeaderView::setType(int type)
{
    type_ = type;
    applyLook();
}

void BankHeaderView::setDataSize(float kilobytes)
{
    dataSize_ = kilobytes;
    flow_ = ZAVFlow::getFlowWithKFlow(kilobytes);
    if (auto label = outlets_.lblDataSize.lock())
        label->setText(SUStringUtils::getDoubleStringWithoutMeaninglessZero(flow_->flow()));
    applyLook();
}

void BankHeaderView::applyLook()
{
    // Keeps the index inside the two-entry table; any other kind leaves the views exactly as they
    // were.
    if (type_ != kReceived && type_ != kGiven)
        return;
    const Look& look = kLooks[type_];
    if (auto background = outlets_.imgBg.lock())
        background->setImage(UIImage::imageNamed(look.background));
    if (auto icon = outlets_.imgType.lock())
        icon->setImage(UIImage::imageNamed(look.icon));
    if (auto caption = outlets_.lblType.lock())
        caption->setText(fmt::format(fmt::runtime(look.caption), flow_ ? flow_->unit() : kUnitBeforeAmount));
}
