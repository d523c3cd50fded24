#pragma once

#include <string>
#include <vector>

namespace kelvane::cli {

// The outputs of one CLI run. Paths are checked when they are given (no empty
// name, no file given to two outputs), the contents written at the end: the
// files together through an output stage (a failed write keeps every old
// file and writes no new one), then "-" on standard output.
class OutputFiles {
  public:
    // Throws CliError for an empty path or a file already taken.
    void Reserve(const std::string& path, const std::string& option);
    void Add(const std::string& path, std::string content);
    // Throws OutputError naming the first output that could not be written.
    void WriteAll() const;

  private:
    struct Output {
        std::string path;
        std::string content;
    };
    std::vector<std::string> reserved_;
    std::vector<Output> outputs_;
};

// Called first thing: notes whether standard output is open and fills any
// closed standard descriptor with /dev/null, so no file the program opens
// can take its number. Writing "-" to a closed standard output is an error.
void GuardStandardStreams();

}  // namespace kelvane::cli
