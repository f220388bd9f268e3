#pragma once

#include <string>
#include <vector>

namespace kovaline {

// The argument and environment vectors of a child process as the exec and spawn calls take them:
// the arguments given, and this process's environment after the extra variables. Everything is
// made before a fork, so that the child only calls what is safe in a copy of a process with
// threads; the pointers stay valid while this object lives.
class ChildProcessArguments {
public:
    ChildProcessArguments(std::vector<std::string> arguments, const std::vector<std::string>& extraVariables);
    ChildProcessArguments(const ChildProcessArguments&) = delete;
    ChildProcessArguments& operator=(const ChildProcessArguments&) = delete;

    char* const* argv() const { return argv_.data(); }
    char* const* envp() const { return envp_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

}
