// Texts that stand for numbers: the input is one value as a reply carries it (a status, an
// amount, a date, a flag) or as a user types it (an amount, a password). It is read as a text
// and, when it parses, as a JSON value; the texts made from what was read are made too.

#include "bank/TypedAmount.h"
#include "core/api/BankRequests.h"
#include "core/api/ZAVApiFrame.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/JsonValue.h"
#include "platform/foundation/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using kovaline::JsonValue;

void readMember(const nlohmann::json& reply)
{
    JsonValue::text(reply, "v");
    JsonValue::address(reply, "v");
    JsonValue::integer(reply, "v");
    JsonValue::flag(reply, "v");
    const double amount = JsonValue::number(reply, "v");
    ZAVApiUtil::getFlowWithKFlow(amount);
    ZAVApiUtil::getFlowStringWithKFlow(amount);
    ZAVApiUtil::getHoursFromSeconds(amount);
    const int64_t whole = JsonValue::longLong(reply, "v");
    ZAVApiUtil::getDateFromApiDate(whole);
    kovaline::BankRequests::kilobytesText(whole);
    kovaline::ZAVApiFrame::checkStatusTable(reply["v"], false, [](int32_t, const std::optional<std::string>&) {});
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    JsonValue::longLongOfText(text);
    kovaline::BankRequests::kilobytesText(kovaline::TypedAmount::cutDecimal(text));
    ZAVApiUtil::getFlowStringWithKFlow(kovaline::TypedAmount::decimal(text));
    ZAVApiUtil::dictionaryWithJsonString(text);
    ZAVApiUtil::isPwdOk(text);
    ZAVApiUtil::isPwdOk2(text);
    ZAVApiUtil::checkPassword(text);
    readMember({ { "v", text } });
    const auto value = kovaline::JsonText::read(text);
    if (!value.is_discarded())
        readMember({ { "v", value } });
    return 0;
}
