#pragma once

#include <cstddef>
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

// A program running in the background for the life of the object, with its
// standard output on a pipe; it is killed and reaped when the object goes.
class BackgroundProcess {
  public:
    // `environment` entries ("NAME=value") are added to this process's own.
    BackgroundProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment = {});
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads one line of standard output, waiting at most `timeoutMs`.
    std::string ReadLine(int timeoutMs);
    // True while the process has not ended.
    bool Running();
    // Sends SIGTERM and waits: the exit status, or -1 when the signal ended it.
    int Terminate();

  private:
    int pid_ = -1;
    int out_ = -1;
};

// Runs kelvane-cli with the given arguments.
ProcessResult RunCli(const std::vector<std::string>& args);

// The number of descriptors this process holds open, to show that an
// operation leaves none behind.
std::size_t OpenDescriptors();

}  // namespace kelvane::test
