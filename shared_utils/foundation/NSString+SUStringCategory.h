#pragma once

#include "platform/foundation/NSStringEncoding.h"
#include "platform/uikit/NSAttributedString.h"

#include <memory>
#include <string>

// Operations that the library adds to every text: digests, the pinyin search key, HTML reading
// and trimming.
namespace SUStringCategory {

// MD5 of the UTF-8 bytes up to the first NUL, as 32 hexadecimal digits in upper case.
std::string MD5(const std::string& string);
// The same digest in lower case.
std::string md5(const std::string& string);
// The sort and search key of a name: Chinese characters as pinyin syllables, accents and
// blanks removed, lower case ("张三" gives "zhangsan", "Li Lei" gives "lilei").
std::string pinyin(const std::string& string);
// The text read as an HTML document from its bytes in the encoding (UTF-16 by default);
// nullptr when the text has no bytes in that encoding or the encoding is not one we read.
std::shared_ptr<NSAttributedString> htmlToAttributedString(const std::string& string);
std::shared_ptr<NSAttributedString> htmlToAttributedStringUsingEncoding(const std::string& string,
    NSStringEncoding encoding);
// Without leading and trailing horizontal blanks; line breaks stay.
std::string trim(const std::string& string);

}
