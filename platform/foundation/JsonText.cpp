/*
 * Reads JSON through nlohmann's SAX interface with a builder that counts nesting as it goes and
 * stops past kMaxDepth. It can also check the depth of raw text by counting brackets outside
 * strings. It writes JSON with invalid UTF-8 replaced rather than thrown.
 */
#include "platform/foundation/JsonText.h"

#include <nlohmann/json.hpp>

namespace kovaline {
namespace {

// The library's own value builder, stopped at the first array or object deeper than the bound:
// the depth is checked in the one pass that builds the value, not in a pass of its own.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

    // The false turns off the builder's exceptions, so parse errors show up as a failed parse
    // instead.
    explicit BoundedBuilder(nlohmann::json& result)
        : Builder(result, false)
    {
    }

    bool start_object(std::size_t size) { return deeper() && Builder::start_object(size); }
    bool end_object()
    {
        --depth_;
        return Builder::end_object();
    }
    bool start_array(std::size_t size) { return deeper() && Builder::start_array(size); }
    bool end_array()
    {
        --depth_;
        return Builder::end_array();
    }

private:
    // The depth counts the array or object being opened, so the outermost one is depth 1 and the
    // 513th nested level fails.
    bool deeper() { return ++depth_ <= JsonText::kMaxDepth; }

    std::size_t depth_ = 0;
};

}

nlohmann::json JsonText::read(std::string_view text)
{
    nlohmann::json value;
    BoundedBuilder builder(value);
    // A refused depth makes sax_parse return false, so text that is too deep and text that is
    // malformed both give a discarded value.
    if (!nlohmann::json::sax_parse(text, &builder) || builder.is_errored())
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return value;
}

bool JsonText::withinDepth(std::string_view text)
{
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    // Brackets inside strings are not counted, including those after an escaped quote. A closer at
    // depth zero is ignored, so the count never goes negative.
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

std::string JsonText::write(const nlohmann::json& value, int indent)
{
    // The arguments are the indent, a space as the indent character, non-ASCII written as is, and
    // invalid UTF-8 replaced by U+FFFD instead of throwing.
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}
