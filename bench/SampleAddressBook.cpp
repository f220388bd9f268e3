/*
 * Builds reproducible sample contacts and writes them where the address book reads them. people
 * derives each person from their place n in the sequence: distinctName gives the name and
 * 13300000000 + n gives the main number, with extra numbers chosen by n's remainders. write turns
 * the list into the contacts JSON, marking access as authorized and labelling every phone "mobi".
 */
#include "bench/SampleAddressBook.h"

#include "platform/addressbook/ABAddressBook.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace kovaline {
namespace {

// Common family names and given-name characters, so that names read as an address book's do.
const std::vector<std::string> kFamilyNames {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭", "何", "高",
    "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹", "彭", "曾", "肖", "田", "董", "袁",
    "潘", "于", "蒋", "蔡", "余", "杜", "叶", "程", "苏", "魏", "吕", "丁", "任", "沈", "姚", "卢", "姜", "崔",
    "钟", "谭", "陆", "汪", "范", "金", "石", "廖", "贾", "夏", "韦", "付", "方", "白", "邹", "孟", "熊", "秦",
};
const std::vector<std::string> kGivenCharacters {
    "伟", "芳", "娜", "秀", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "霞", "平", "刚",
    "桂", "英", "华", "建", "文", "玉", "兰", "辉", "红", "鹏", "飞", "宇", "浩", "凯", "婷", "雪", "琳", "晨", "欣", "怡", "佳",
    "梦", "雨", "思", "子", "嘉", "俊", "瑶", "博", "晓", "东", "海", "波", "春", "燕", "蕾", "丹", "萍", "斌", "亮", "琴", "龙",
    "鑫", "慧", "颖", "璐", "倩", "阳", "帆", "航", "悦", "国", "志", "德", "荣", "林", "永", "成", "新", "光", "家", "金", "福",
    "安", "立", "云", "中", "晶", "宏", "庆", "宁", "爱", "利", "民", "生", "喜", "和", "昌", "正", "元", "祥", "兴", "洪", "清",
    "泉", "峰", "山", "水", "松", "柏", "竹", "梅", "菊", "莲", "荷", "凤", "鸣", "鹤", "鹰", "虎", "彪", "豪", "振", "涵", "睿",
    "泽", "轩", "琪", "琦", "瑞", "翔", "哲", "诚", "信", "义", "仁", "礼", "智", "勤", "俭", "朴", "真", "善", "美", "雅", "淑",
    "贤", "惠", "娴", "婉", "柔", "妍", "姿", "丰", "锦", "绣", "彩", "霓", "虹", "霖", "露", "霜",
};
const std::vector<std::string> kLatinNames {
    "Anna", "Bob", "Chris", "David", "Emma", "Frank", "Grace", "Henry", "Iris", "Jack", "Kate", "Leo",
};

// The n-th of a sequence of distinct names that reads as an address book does: three-character
// Chinese names in a scrambled order, and a Latin one now and then.
std::string distinctName(std::uint64_t n)
{
    constexpr std::uint64_t kStride = 1000003; // prime, so it walks every name before any repeats
    const std::uint64_t families = kFamilyNames.size();
    const std::uint64_t given = kGivenCharacters.size();
    // Every twentieth n takes a Latin name whose surname spells n / 20 in base 26, lowest digit
    // first and only that one capital, so these never repeat: n = 0 gives "Anna A" and n = 20
    // gives "Iris B".
    if (n % 20 == 0) {
        std::string last(1, static_cast<char>('A' + n / 20 % 26));
        for (auto rest = n / 20 / 26; rest > 0; rest /= 26)
            last += static_cast<char>('a' + rest % 26);
        return kLatinNames[n % kLatinNames.size()] + " " + last;
    }
    // The stride shares no factor with the family × given × given count, so index is a permutation
    // of n modulo that count. Its mixed-radix digits pick the family name and the two given
    // characters, so names repeat only once n passes that count.
    const auto index = n * kStride % (families * given * given);
    return kFamilyNames[index % families] + kGivenCharacters[index / families % given]
        + kGivenCharacters[index / families / given % given];
}

}

std::vector<SampleAddressBook::Person> SampleAddressBook::people(std::size_t count, std::uint64_t first)
{
    std::vector<Person> people;
    people.reserve(count);
    for (std::uint64_t n = first; n < first + count; ++n) {
        Person person { distinctName(n), {} };
        const auto number = 13300000000ULL + n;
        const auto digits = std::to_string(number);
        // Written in 3-4-4 groups: n = 1 gives "133 0000 0001".
        person.phones.push_back(digits.substr(0, 3) + " " + digits.substr(3, 4) + " " + digits.substr(7));
        // One person in 17 (n = 1, 18, …) also gets a +86-prefixed number 500000000 above the main
        // one. For n = 1 that is "+86 13800000001".
        if (n % 17 == 1)
            person.phones.push_back("+86 " + std::to_string(number + 500000000ULL));
        // One person in 23 (n = 2, 25, …) also lists the previous person's number, ungrouped. The
        // n > first test keeps that previous person inside the returned list.
        if (n % 23 == 2 && n > first)
            person.phones.push_back(std::to_string(number - 1));
        people.push_back(std::move(person));
    }
    return people;
}

void SampleAddressBook::write(const std::vector<Person>& people)
{
    auto list = nlohmann::json::array();
    for (const auto& person : people) {
        auto phones = nlohmann::json::array();
        for (const auto& phone : person.phones)
            phones.push_back({ { "label", "mobi" }, { "value", phone } });
        list.push_back({ { "compositeName", person.name }, { "phones", phones } });
    }
    std::ofstream(ABAddressBook::contactsFilePath()) << nlohmann::json { { "authorization", "authorized" }, { "people", list } };
}

}
