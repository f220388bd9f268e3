#pragma once

#include <string>

// Operations that the library adds to every text: digests, the pinyin search key and trimming.
namespace SUStringCategory {

// MD5 of the UTF-8 bytes up to the first NUL, as 32 hexadecimal digits in upper case.
std::string MD5(const std::string& string);
// The same digest in lower case.
std::string md5(const std::string& string);
// The sort and search key of a name: Chinese characters as pinyin syllables, accents and
// blanks removed, lower case ("张三" gives "zhangsan", "Li Lei" gives "lilei").
std::string pinyin(const std::string& string);
// Without leading and trailing horizontal blanks; line breaks stay.
std::string trim(const std::string& string);

}
