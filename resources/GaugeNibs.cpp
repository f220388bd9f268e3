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

template <class Gauge>
std::shared_ptr<Gauge> gaugeWithPicture(CGSize size, const CGRect& area, CGFloat radius)
{
    auto gauge = UIView::decode<Gauge>(CGRectMake(0, 0, size.width, size.height));
    auto picture = outlet<UIImageView>(gauge, "imgBg", gauge->bounds(), Made::decoded);
    gauge->setImgBg(picture);
    gauge->setWidthOfMain(NSLayoutConstraint::constraintWithItem(picture, NSLayoutAttribute::Width, size.width));
    gauge->setHeightOfMain(NSLayoutConstraint::constraintWithItem(picture, NSLayoutAttribute::Height, size.height));
    gauge->setTopOfMain(NSLayoutConstraint::constraintWithItem(picture, NSLayoutAttribute::Top, 0));

    auto money = outlet<UIView>(gauge, "viewMoney", area, Made::decoded);
    money->setClipsToBounds(true);
    money->layer()->setCornerRadius(radius);
    gauge->setViewMoney(money);
    return gauge;
}

}

UINib::Objects GaugeNibs::buildBankView(const std::shared_ptr<NSObject>&)
{
    auto bank = gaugeWithPicture<ZAVBankView>(ZAVBankView::kDesignSize, kBankMoneyArea, kBankMoneyRadius);
    auto money = bank->viewMoney();
    bank->setTopOfMoney(NSLayoutConstraint::constraintWithItem(money, NSLayoutAttribute::Top, kBankMoneyArea.origin.y));
    bank->setHeightOfMoney(NSLayoutConstraint::constraintWithItem(money, NSLayoutAttribute::Height, kBankMoneyArea.size.height));
    auto coin = outlet<UIImageView>(money, "imgMoney", kCoinFrame, Made::decoded);
    coin->setImage(UIImage::imageNamed(kCoinImage));
    bank->setImgMoney(coin);
    bank->setHeigthOfIcon(NSLayoutConstraint::constraintWithItem(coin, NSLayoutAttribute::Height, kCoinFrame.size.height));
    return { bank };
}

UINib::Objects GaugeNibs::buildDataView(const std::shared_ptr<NSObject>&)
{
    auto gauge = gaugeWithPicture<ZAVDataView>(ZAVDataView::kDesignSize, kDataArea, kDataRadius);
    auto data = outlet<UIImageView>(gauge->viewMoney(), "imgMoney", kDataFrame, Made::decoded);
    gauge->setImgMoney(data);
    gauge->setTopOfData(NSLayoutConstraint::constraintWithItem(data, NSLayoutAttribute::Top, kDataFrame.origin.y));
    gauge->setWidthOfData(NSLayoutConstraint::constraintWithItem(data, NSLayoutAttribute::Width, kDataFrame.size.width));
    gauge->setHeightOfData(NSLayoutConstraint::constraintWithItem(data, NSLayoutAttribute::Height, kDataFrame.size.height));
    return { gauge };
}

}
