#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZAVLoginInfo;

// The completion of every client operation: a code, a message (may be none) and the endpoint's
// result (may be empty), called once on the main thread.
template <class Result>
using ZAVApiHandler = std::function<void(int32_t code, const std::optional<std::string>& message, Result result)>;
using ZAVLoginHandler = ZAVApiHandler<std::shared_ptr<ZAVLoginInfo>>;
// For the operations that hand over no result.
using ZAVPlainHandler = ZAVApiHandler<std::nullptr_t>;
// For the operations that hand over the reply's "result" as text (none without a "result").
using ZAVTextHandler = ZAVApiHandler<std::optional<std::string>>;
// For the operations that hand over a list: none when the status table answered or the request failed.
template <class Record>
using ZAVListHandler = ZAVApiHandler<std::optional<std::vector<std::shared_ptr<Record>>>>;
// Answered by the status table with the negated status and the table's text.
using ZAVStatusBlock = std::function<void(int32_t code, const std::optional<std::string>& message)>;
