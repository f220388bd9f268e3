/*
 * Copies the arguments, then the extra variables followed by this process's environment, into
 * owned strings. It then builds the null-terminated pointer arrays that exec-style calls take,
 * pointing into those strings.
 */
#include "tests/support/ChildProcessArguments.h"

#include <utility>

#include <unistd.h>

namespace kovaline {

namespace {

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}

ChildProcessArguments::ChildProcessArguments(std::vector<std::string> arguments, const std::vector<std::string>& extraVariables)
    : arguments_(std::move(arguments))
    , environment_(extraVariables)
{
    // Appended after the extra variables, so the extras come first in envp.
    for (char** variable = environ; *variable; ++variable)
        environment_.emplace_back(*variable);
    argv_ = pointersTo(arguments_);
    envp_ = pointersTo(environment_);
}

}
