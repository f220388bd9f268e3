/*
 * Builds the month's usable-data summary from account records. `setFlows` clears every total and
 * sums each account into the overall totals. It also sums the account into the bucket of its type
 * and merges a copy into that bucket's list by name.
 */
#include "core/model/ZAVFlows.h"

#include "core/model/JsonValue.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

using kovaline::JsonValue;

namespace {

// Two missing names are the same; a missing name and a present one are not.
bool sameName(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    if (!a || !b)
        return !a && !b;
    // ICU case folding compares whole UTF-8 texts, non-ASCII letters included.
    return icu::UnicodeString::fromUTF8(*a).caseCompare(icu::UnicodeString::fromUTF8(*b), U_FOLD_CASE_DEFAULT) == 0;
}

// The per-type lists merge copies, so that the accounts of `flows` keep the amounts the service
// gave them and setting them again gives the same totals.
std::shared_ptr<ZAVFlowAccount> copyOf(const ZAVFlowAccount& account)
{
    auto copy = std::make_shared<ZAVFlowAccount>();
    copy->setType(account.type());
    copy->setName(account.name());
    copy->setAvailable(account.available());
    copy->setUseable(account.useable());
    return copy;
}

}

std::shared_ptr<ZAVFlows> ZAVFlows::fromJSON(const nlohmann::json& result)
{
    auto flows = std::make_shared<ZAVFlows>();
    flows->setFlows(JsonValue::records<ZAVFlowAccount>(result));
    return flows;
}

void ZAVFlows::setFlows(Accounts flows)
{
    flows_ = std::move(flows);
    // Clearing first keeps a second call from adding onto the previous totals.
    totalData_ = 0;
    totalValidData_ = 0;
    totalUsedData_ = 0;
    buckets_ = {};
    for (const auto& account : flows_) {
        // For example, 1000 available and 300 useable give 700 valid, 1000 total and 300 used.
        const double valid = account->available() - account->useable();
        totalData_ += account->available();
        totalUsedData_ += account->useable();
        totalValidData_ += valid;
        const auto index = ZAVFlowType::indexInAllFlowTypes(account->type());
        // Accounts whose type is null or unknown still count in the overall totals but go into no
        // bucket.
        if (!index)
            continue;
        Bucket& bucket = buckets_[*index];
        bucket.total += account->available();
        bucket.valid += valid;
        bucket.used += account->useable();
        addFlow(copyOf(*account), bucket.list);
    }
}

void ZAVFlows::addFlow(const std::shared_ptr<ZAVFlowAccount>& account, Accounts& accounts)
{
    // Only the first account with the same name takes the amounts. Names are compared with
    // `sameName`, so two missing names merge.
    const auto same = std::find_if(accounts.begin(), accounts.end(), [&](const auto& other) {
        return sameName(other->name(), account->name());
    });
    if (same == accounts.end()) {
        accounts.push_back(account);
        return;
    }
    (*same)->setAvailable((*same)->available() + account->available());
    (*same)->setUseable((*same)->useable() + account->useable());
}
