#pragma once

#include "platform/foundation/NSObject.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <memory>
#include <string>

namespace kovaline {

// Makes a tap on the underlined text of a screen's link run an action of the screen. The link
// holds its target strongly and the screen owns the link through its view, so the target is a
// forwarder that holds the screen weakly.
//
//     connectLink(self, outlets_.ulRegister, &LoginViewController::onRegClicked);
template <class Screen>
void connectLink(const std::shared_ptr<Screen>& screen, const std::weak_ptr<SUUnderLineView>& link, void (Screen::*action)())
{
    auto label = link.lock();
    if (!label)
        return;
    std::weak_ptr<Screen> weak = screen;
    label->addTarget(std::make_shared<NSObject>(), [weak, action](NSObject&, SUUnderLineView&, const std::string&) {
        if (auto strong = weak.lock())
            ((*strong).*action)();
    });
}

}
