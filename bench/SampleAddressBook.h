#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kovaline {

// Address books for the benchmarks, written to the contacts file the address book reads.
class SampleAddressBook {
public:
    struct Person {
        std::string name;
        std::vector<std::string> phones;
    };

    // `count` people named from the sequence's `first` name on, mostly with one mobile number
    // (13300000000 plus the person's place in the sequence) written in groups; some with a second
    // number, a few sharing an earlier person's number and a few with a country prefix (which the
    // operator's pattern refuses).
    static std::vector<Person> people(std::size_t count, std::uint64_t first);
    static void write(const std::vector<Person>& people);
};

}
