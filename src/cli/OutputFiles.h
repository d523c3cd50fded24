#pragma once

#include <string>
#include <vector>

namespace kelvane::cli {

// The outputs of one CLI run (their paths were checked when the command line
// was read), written at the end, all or none: the regular files' temporaries,
// then "-" on standard output and the files written in place, and only then
// the renames (a failed write keeps every old file and writes no new one).
class OutputFiles {
  public:
    void Add(const std::string& path, std::string content);
    // Throws OutputError naming the first output that could not be written.
    void WriteAll() const;

  private:
    struct Output {
        std::string path;
        std::string content;
    };
    std::vector<Output> outputs_;
};

// Called first thing: notes whether standard output is open and fills any
// closed standard descriptor with /dev/null, so no file the program opens
// can take its number. Writing "-" to a closed standard output is an error.
void GuardStandardStreams();

}  // namespace kelvane::cli
