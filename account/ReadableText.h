#pragma once

#include <initializer_list>
#include <string>

namespace kovaline {

// Typed text goes to the service only when it is readable: well-formed UTF-8 without the
// replacement character that the platform's text fields put in place of bytes they could not
// read. Any other text is refused with one clear alert, before a request is made.
class ReadableText {
public:
    static constexpr const char* kUnreadableText = "输入的内容含有无法识别的字符，请重新输入";

    // True for a readable text; otherwise shows the alert and answers false.
    static bool check(const std::string& text);
    // True when every text is readable; otherwise one alert.
    static bool check(std::initializer_list<std::string> texts);
};

}
