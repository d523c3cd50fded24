#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::cli {

using Arguments = std::vector<std::string>;

// What an option's value is. Every value is checked as it is read, so bad
// input is reported before anything is loaded or written.
enum class Value {
    None,        // a flag without a value
    Text,        // any text but the empty one
    Output,      // a file the subcommand writes, or "-" for standard output
    Whole,       // a whole number in [least, most]
    Number,      // a finite number in [least, most] (least itself refused when `above`)
    Display,     // a display's number or name: a state step
    Assignment,  // NAME=VALUE of a state field: a state step
    Command,     // a command number: a state step
    Settings,    // a settings file, read and checked at once; applied before the state steps
};

// One option of a subcommand, declared once: the parser, the usage line, the
// help text and the error messages all come from it.
struct Option {
    std::string_view name;         // "--frames"
    std::string_view placeholder;  // "N"; empty for a flag
    std::string_view help;         // one line for "SUBCOMMAND --help"
    Value value = Value::None;
    double least = 0;      // Whole, Number: the smallest value taken
    double most = 0;       // Whole, Number: the largest (0: no bound)
    bool above = false;    // Number: least itself is refused
    bool repeats = false;  // may be given more than once, in order
    bool required = false;  // must be given
};

// A positional argument.
struct Operand {
    std::string_view placeholder;  // "INPUT.wav"
    std::string_view what;         // "the WAV file to play", for the messages
    bool required = false;
    bool output = false;  // a file the subcommand writes ("-" allowed)
};

class CommandLine;

struct Subcommand {
    std::string_view name;
    std::string_view summary;  // what it does, in one line
    std::vector<Operand> operands;
    std::vector<Option> options;
    int (*run)(const CommandLine& line);
};

// The arguments of one subcommand, read against its declaration. Options
// may come in any order among the operands; "-" is an operand.
class CommandLine {
  public:
    struct Given {
        const Option* option;
        std::string value;
    };

    // Throws CliError naming the first argument that does not fit.
    CommandLine(const Subcommand& subcommand, const Arguments& args);

    // Operand i as given; empty when it was left out.
    const std::string& operand(std::size_t i) const;
    bool Has(std::string_view option) const;
    // The value of an option given once, if it was given.
    std::optional<std::string> Text(std::string_view option) const;
    std::optional<int> Whole(std::string_view option) const;
    std::optional<double> Number(std::string_view option) const;
    // Every option as given, in order.
    const std::vector<Given>& given() const { return given_; }

  private:
    std::vector<std::string> operands_;
    std::vector<Given> given_;
};

// "render [INPUT.wav] [--display MODE] ...", wrapped with indented lines.
std::string Usage(const Subcommand& subcommand);
// The usage, the summary and one line per option: what "SUBCOMMAND --help" prints.
std::string Help(const Subcommand& subcommand);

}  // namespace kelvane::cli
