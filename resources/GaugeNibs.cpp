#include "resources/GaugeNibs.h"

#include "bank/ZAVBankView.h"
#include "bank/ZAVDataView.h"
#include "platform/uikit/UIImage.h"
#include "resources/ControllerScene.h"

namespace kovaline {
namespace {

// Bank gauge at 175 × 210: the bank picture fills it; the coin area is a slot over the bank
// with the coin above it, out of sight until it drops.
constexpr CGRect kBankMoneyArea { { 50, 30 }, { 75, 140 } };
constexpr CGFloat kBankMoneyRadius = 10;
constexpr CGRect kCoinFrame { { 25, -25 }, { 25, 25 } };
constexpr const char* kCoinImage = "icon_data_coin";

// Data gauge at 112 × 150: the data image waits left of its area and slides in.
constexpr CGRect kDataArea { { 16, 20 }, { 80, 110 } };
constexpr CGFloat kDataRadius = 8;
constexpr CGRect kDataFrame { { -80, ZAVDataView::kInY }, { 80, 60 } };

// A gauge of the size with its picture filling it and the rounded area over it, the outlets of
// the moving image aside, which the caller adds.
template <class Gauge>
std::shared_ptr<Gauge> gaugeWithPicture(CGSize size, const CGRect& area, CGFloat radius, GaugeView::Outlets& outlets)
{
    auto gauge = UIView::decode<Gauge>(CGRectMake(0, 0, size.width, size.height));
    auto picture = outlet<UIImageView>(gauge, "imgBg", gauge->bounds(), Made::decoded);
    outlets.imgBg = picture;
    outlets.widthOfMain = NSLayoutConstraint::constraintWithItem(picture, NSLayoutAttribute::Width, size.width);
    outlets.heightOfMain = NSLayoutConstraint::constraintWithItem(picture, NSLayoutAttribute::Height, size.height);
    outlets.topOfMain = NSLayoutConstraint::constraintWithItem(picture, NSLayoutAttribute::Top, 0);
    auto money = outlet<UIView>(gauge, "viewMoney", area, Made::decoded);
    money->setClipsToBounds(true);
    money->layer()->setCornerRadius(radius);
    outlets.viewMoney = money;
    return gauge;
}

}

UINib::Objects GaugeNibs::buildBankView(const std::shared_ptr<NSObject>&)
{
    GaugeView::Outlets outlets;
    auto bank = gaugeWithPicture<ZAVBankView>(ZAVBankView::kDesignSize, kBankMoneyArea, kBankMoneyRadius, outlets);
    auto money = outlets.viewMoney.lock();
    auto coin = outlet<UIImageView>(money, "imgMoney", kCoinFrame, Made::decoded);
    coin->setImage(UIImage::imageNamed(kCoinImage));
    outlets.imgMoney = coin;
    bank->setOutlets(std::move(outlets));
    bank->setCoinOutlets({ NSLayoutConstraint::constraintWithItem(money, NSLayoutAttribute::Top, kBankMoneyArea.origin.y),
        NSLayoutConstraint::constraintWithItem(money, NSLayoutAttribute::Height, kBankMoneyArea.size.height),
        NSLayoutConstraint::constraintWithItem(coin, NSLayoutAttribute::Height, kCoinFrame.size.height) });
    return { bank };
}

UINib::Objects GaugeNibs::buildDataView(const std::shared_ptr<NSObject>&)
{
    GaugeView::Outlets outlets;
    auto gauge = gaugeWithPicture<ZAVDataView>(ZAVDataView::kDesignSize, kDataArea, kDataRadius, outlets);
    auto data = outlet<UIImageView>(outlets.viewMoney.lock(), "imgMoney", kDataFrame, Made::decoded);
    outlets.imgMoney = data;
    gauge->setOutlets(std::move(outlets));
    gauge->setDataOutlets({ NSLayoutConstraint::constraintWithItem(data, NSLayoutAttribute::Top, kDataFrame.origin.y),
        NSLayoutConstraint::constraintWithItem(data, NSLayoutAttribute::Width, kDataFrame.size.width),
        NSLayoutConstraint::constraintWithItem(data, NSLayoutAttribute::Height, kDataFrame.size.height) });
    return { gauge };
}

}
