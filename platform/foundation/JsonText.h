#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace kovaline {

// JSON text from outside, and JSON text written out, without surprises: reading refuses a text
// nested deeper than a fixed bound (so that nothing which walks the value recursively can
// overflow the stack), and writing never throws on text that is not UTF-8.
//
//     auto value = JsonText::read(body);          // discarded when not JSON or too deep
//     log(JsonText::write(masked(value)));
class JsonText {
public:
    // Far deeper than any reply or file of the application.
    static constexpr std::size_t kMaxDepth = 512;

    // The value of the text; a discarded value when the text is not JSON or is nested deeper
    // than kMaxDepth.
    static nlohmann::json read(std::string_view text);
    // Whether no array or object of the text stands deeper than kMaxDepth; one linear pass.
    static bool withinDepth(std::string_view text);
    // The value as JSON text (indented when indent >= 0); bytes that are not UTF-8 are written as
    // U+FFFD.
    static std::string write(const nlohmann::json& value, int indent = -1);
};

}
