/*
 * Static helpers shared by the packet detail screens, holding no state. They summarise a packet's
 * grabs, count the shares shown as taken, load the grabs from the service and fill table cells by
 * view tag. load replies through its callback only when the service returns a list.
 */
#include "redpacket/PacketGrabs.h"

#include "account/AccountRules.h"
#include "core/api/ZAVApi.h"
#include "platform/kits/ImageLoader.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "shared_utils/ui/SUBaseTextRichView.h"

#include <algorithm>

namespace kovaline {

PacketGrabs::Summary PacketGrabs::summarize(const ZAVRedPaper::Detials& grabs)
{
    Summary summary;
    for (const auto& grab : grabs) {
        if (!grab)
            continue;
        // The strict comparison keeps the first of tied grabs, and null grabs are skipped in both
        // the pick and the sum. Example: amounts 30, 50 and 50 pick the second grab and give a
        // total of 130.
        if (!summary.luckiest || grab->flowNum() > summary.luckiest->flowNum())
            summary.luckiest = grab;
        summary.taken += grab->flowNum();
    }
    return summary;
}

bool PacketGrabs::isLuckiest(const ZAVRedPaperDetial& grab, const std::shared_ptr<ZAVRedPaperDetial>& luckiest)
{
    // The >= marks every tie: with the luckiest at 50, both grabs of 50 are marked. When the
    // luckiest is null, no grab is marked.
    return luckiest && grab.flowNum() >= luckiest->flowNum();
}

long PacketGrabs::shownCount(const ZAVRedPaper& packet, const ZAVRedPaper::Detials& grabs)
{
    // Example: a packet counting 3 with 5 grabs listed shows 5, while one counting 4 with 2 listed
    // shows 4.
    return std::max(static_cast<long>(packet.receiveNum()), static_cast<long>(grabs.size()));
}

bool PacketGrabs::isAllTaken(const ZAVRedPaper& packet, long shownCount)
{
    // Example: 5 shown of a 5-share packet counts as all taken, and so does a shown count above
    // the total.
    return shownCount >= packet.totalNum();
}

void PacketGrabs::load(const std::shared_ptr<ZAVRedPaper>& packet, std::function<void(const ZAVRedPaper::Detials&)> loaded)
{
    // The reply's code is not checked; only the presence of the list decides the outcome.
    std::make_shared<ZAVApi>()->get_redpaper_detials(packet,
        [loaded = std::move(loaded)](int32_t, const std::optional<std::string>& message, std::shared_ptr<ZAVRedPaper> result) {
            // The client hands the packet back for every reply; only a listed result carries grabs.
            if (!result || !result->redPaperDetialsList()) {
                AccountRules::showOverTabs(message);
                return;
            }
            loaded(*result->redPaperDetialsList());
        });
}

void PacketGrabs::setCellText(UITableViewCell& cell, long tag, const std::optional<std::string>& text)
{
    auto view = cell.viewWithTag(tag);
    // A view at the tag that is neither a label nor a rich text view, or no view at all, is left
    // unchanged.
    if (auto label = std::dynamic_pointer_cast<UILabel>(view))
        label->setText(text);
    else if (auto rich = std::dynamic_pointer_cast<SUBaseTextRichView>(view))
        rich->setText(text);
}

void PacketGrabs::setPicture(const std::shared_ptr<UIImageView>& view, const std::optional<std::string>& url)
{
    if (view)
        ImageLoader::shared()->setImageWithURL(view, url, UIImage::imageNamed(kDefaultPicture));
}

void PacketGrabs::setCellPicture(UITableViewCell& cell, long tag, const std::optional<std::string>& url)
{
    // A missing view, or one that is not an image view, is passed as null, which setPicture
    // ignores.
    setPicture(std::dynamic_pointer_cast<UIImageView>(cell.viewWithTag(tag)), url);
}

void PacketGrabs::setCellShown(UITableViewCell& cell, long tag, bool shown)
{
    if (auto view = cell.viewWithTag(tag))
        view->setHidden(!shown);
}

}
