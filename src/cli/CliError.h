#pragma once

#include <stdexcept>
#include <string>

namespace kelvane::cli {

// Bad input to a subcommand: main prints the message as one line on stderr
// and exits with status 2.
class CliError : public std::runtime_error {
  public:
    explicit CliError(const std::string& message) : std::runtime_error(message) {}
};

// Something that failed while the subcommand ran (an output that could not
// be written, a program that could not start): main prints the message and
// exits with status 1.
class RunError : public std::runtime_error {
  public:
    explicit RunError(const std::string& message) : std::runtime_error(message) {}
};

// An output that could not be written (full disk, closed standard output).
class OutputError : public RunError {
  public:
    using RunError::RunError;
};

}  // namespace kelvane::cli
