#pragma once

#include <string>
#include <vector>

namespace kelvane::test {

struct ProcessResult {
    int status = -1;  // exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs a program (looked up on PATH when it has no slash) as a real child
// process with the given arguments and standard input, and collects its output.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {});

// Runs kelvane-cli with the given arguments.
ProcessResult RunCli(const std::vector<std::string>& args);

}  // namespace kelvane::test
