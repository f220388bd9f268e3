#pragma once

#include "core/model/ZAVFlow.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "shared_utils/ui/SUBaseView.h"

#include <memory>
#include <optional>

// One page of the data-bank detail's header, loaded from its nib: the total data received
// (kind 0) or given away (kind 1) as a number, with a caption naming the kind and the unit.
//
//     auto page = SUViewCategory::initFromNib<BankHeaderView>();
//     page->setType(BankHeaderView::kGiven);
//     page->setDataSize(bank->giving());
class BankHeaderView : public SUBaseView {
public:
    static constexpr int kReceived = 0;
    static constexpr int kGiven = 1;

    void onUiInit() override;
    // Keeps the kind and shows its look; a kind other than the two changes nothing on screen.
    void setType(int type);
    int type() const { return type_; }
    // Kilobytes: shows the number and the caption with its unit.
    void setDataSize(float kilobytes);
    float dataSize() const { return dataSize_; }

    // Outlets of the nib.
    struct Outlets {
        std::weak_ptr<UIImageView> imgBg;
        std::weak_ptr<UIImageView> imgType;
        std::weak_ptr<UILabel> lblType;
        std::weak_ptr<UILabel> lblDataSize;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

private:
    void applyLook();

    int type_ = kReceived;
    float dataSize_ = 0;
    std::optional<ZAVFlow> flow_;
    Outlets outlets_;
};
