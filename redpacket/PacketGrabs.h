#pragma once

#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRedPaperDetial.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableViewCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kovaline {

// The grabs of one packet as both packet details read them: the luckiest grab, the amount taken,
// the number of shares shown as taken, and their loading from the service.
//
//     PacketGrabs::load(packet, sharedAs<Screen>(), &Screen::grabsLoaded);
//     auto summary = PacketGrabs::summarize(grabs);
class PacketGrabs {
public:
    static constexpr const char* kDefaultPicture = "icon_default_header";

    struct Summary {
        // The first grab with the largest amount; none without grabs.
        std::shared_ptr<ZAVRedPaperDetial> luckiest;
        // The amounts of all grabs, in KB.
        double taken = 0;
    };
    static Summary summarize(const ZAVRedPaper::Detials& grabs);
    // Every grab that ties with the luckiest is marked.
    static bool isLuckiest(const ZAVRedPaperDetial& grab, const std::shared_ptr<ZAVRedPaperDetial>& luckiest);
    // The larger of the packet's own count and the number of grabs listed.
    static long shownCount(const ZAVRedPaper& packet, const ZAVRedPaper::Detials& grabs);
    // Every share of the packet is gone.
    static bool isAllTaken(const ZAVRedPaper& packet, long shownCount);

    // Asks the service for the packet's grabs. A reply that lists them hands them to `loaded`;
    // any other failure shows its text over the tabs, and `loaded` is not called.
    static void load(const std::shared_ptr<ZAVRedPaper>& packet, std::function<void(const ZAVRedPaper::Detials&)> loaded);
    // The same for a screen, held weakly until the reply.
    template <class Screen>
    static void load(const std::shared_ptr<ZAVRedPaper>& packet, const std::shared_ptr<Screen>& screen,
        void (Screen::*loaded)(const ZAVRedPaper::Detials&))
    {
        std::weak_ptr<Screen> weakScreen = screen;
        load(packet, [weakScreen, loaded](const ZAVRedPaper::Detials& grabs) {
            if (auto shown = weakScreen.lock())
                ((*shown).*loaded)(grabs);
        });
    }

    // The picture at the address, with the default picture until it comes.
    static void setPicture(const std::shared_ptr<UIImageView>& view, const std::optional<std::string>& url);

    // Cell helpers: the label or rich text of the tag takes the text; the image view of the tag
    // loads the picture with the default picture until it comes; the view of the tag is shown or
    // hidden.
    static void setCellText(UITableViewCell& cell, long tag, const std::optional<std::string>& text);
    static void setCellPicture(UITableViewCell& cell, long tag, const std::optional<std::string>& url);
    static void setCellShown(UITableViewCell& cell, long tag, bool shown);
};

}
