#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// Empty when a write succeeded, else one line saying what went wrong.
using WriteError = std::optional<std::string>;

// Output files written so that nothing is lost when a write fails:
// - a regular file (new or existing) is written in full to a temporary beside
//   it, flushed to disk and closed, and only then renamed over the
//   destination, so the old contents stay intact on any failure (full disk,
//   missing folder, ...); an existing file keeps its permission bits, a new
//   one gets 0666 less the umask; a symbolic link is followed and its target
//   replaced;
// - an existing destination that is not a regular file (/dev/null, a FIFO, a
//   device node) is opened and written directly, never replaced.
// Every error names the path and the system's reason.
//
// A stage holds several outputs so that they land together: Stage writes each
// regular file's temporary; Commit writes the other destinations first and,
// only when every one of them succeeded, renames the temporaries into place.
// Temporaries that were not committed are removed when the stage goes.
class OutputStage {
  public:
    OutputStage() = default;
    ~OutputStage();
    OutputStage(const OutputStage&) = delete;
    OutputStage& operator=(const OutputStage&) = delete;

    WriteError Stage(const std::string& path, std::string_view bytes);
    WriteError Commit();

  private:
    struct Staged {
        std::string path;       // where it lands
        std::string temporary;  // the written temporary, or empty for a direct write
        std::string bytes;      // what a direct write writes
    };
    std::vector<Staged> staged_;
};

// One output file, staged and committed at once.
WriteError WriteOutputFile(const std::string& path, std::string_view bytes);

// Writes bytes to an open descriptor, looping over short writes; false on an
// error (errno says which).
bool WriteAll(int descriptor, std::string_view bytes);

}  // namespace kelvane
