/*
 * Parses and checks one subcommand's arguments against its declared operands and options, and
 * builds its usage and help text from the same declarations. The constructor walks the arguments
 * once. A word starting with "--" is looked up among the options, and any value it needs is taken
 * from the next word and checked at once by CheckValue; every other word fills the next operand
 * slot. Output files given as options or operands share one list of resolved paths, so two
 * arguments naming one file are refused. After the walk, missing required operands and options
 * throw CliError.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <filesystem>

#include "cli/CliError.h"
#include "cli/StateSteps.h"
#include "core/NumberText.h"
#include "core/Numeric.h"
#include "core/StateFields.h"
#include "shell/CommandSet.h"
#include "shell/Settings.h"
#include "shell/SettingsFile.h"

namespace kelvane::cli {

namespace {

// Two spellings of one file ("out.png", "./out.png") name the same output.
std::string Identity(const std::string& path) {
    // weakly_canonical also resolves paths whose file does not exist yet, so "./out.png" and
    // "out.png" map to one absolute path; on error the text itself is the identity.
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// %g keeps bounds short: 65535 prints as "65535", 0.001 as "0.001".
std::string Bound(double value) {
    return Format("%g", value);
}

// What a missing value should have been, for "--png needs a file name or -".
std::string Wanted(const Option& option) {
    // None and Text fall back to the option's own placeholder.
    switch (option.value) {
        case Value::Output:
            return "a file name or -";
        case Value::Whole:
        case Value::Number:
            return "a number";
        case Value::Display:
            return "a display";
        case Value::Assignment:
            return "NAME=VALUE";
        case Value::Command:
            return "a command number";
        case Value::Settings:
            return "a settings file";
        case Value::None:
        case Value::Text:
            break;
    }
    return std::string(option.placeholder);
}

// The range of a numeric option, as its messages say it: "1 or more",
// "1..65535", "a number above 0", "a number from 0.001 to 1000".
std::string RangeText(const Option& option) {
    // Worked cases: Whole with least 1, most 65535 gives "1..65535"; Whole with least 1, most 0
    // gives "1 or more"; Number with least 0 and above gives "a number above 0"; without above it
    // gives "a number of 0 or more".
    const bool whole = option.value == Value::Whole;
    const std::string prefix = whole ? "" : "a number ";
    // most of 0 means no upper bound, so an upper bound of exactly 0 cannot be declared.
    if (option.most != 0) {
        return whole ? Bound(option.least) + ".." + Bound(option.most)
                     : prefix + "from " + Bound(option.least) + " to " + Bound(option.most);
    }
    if (option.above) return prefix + "above " + Bound(option.least);
    return prefix + (whole ? "" : "of ") + Bound(option.least) + " or more";
}

// Throws CliError at the first problem. outputs collects the identities of every output written so
// far on this command line.
void CheckValue(const Option& option, const std::string& value, std::vector<std::string>& outputs) {
    const std::string name(option.name);
    switch (option.value) {
        case Value::None:
            return;
        case Value::Text:
            if (value.empty()) throw CliError(name + " needs " + Wanted(option) + ", not \"\"");
            return;
        case Value::Output: {
            if (value.empty()) throw CliError(name + " needs a file name, not \"\"");
            if (value == "-") return;  // several outputs may follow each other on standard output
            // The comparison uses the resolved identity, not the text as typed.
            const std::string identity = Identity(value);
            if (std::find(outputs.begin(), outputs.end(), identity) != outputs.end()) {
                throw CliError(name + " names " + Quoted(value) +
                               ", which another output already writes");
            }
            outputs.push_back(identity);
            return;
        }
        case Value::Whole: {
            const auto number = ParseInt(value);
            if (!number) throw CliError(name + " needs a whole number, not " + Quoted(value));
            // The int is compared with the double bounds; for example, least 1 with most 0 refuses
            // "0" and takes "70000".
            if (*number < option.least || (option.most != 0 && *number > option.most)) {
                throw CliError(name + " needs " + RangeText(option) + ", not " + value);
            }
            return;
        }
        case Value::Number: {
            const auto number = ParseDouble(value);
            // low is evaluated only when the text parsed. With above and least 0, "0" is refused
            // while "0.001" is taken.
            const bool low =
                number && (option.above ? *number <= option.least : *number < option.least);
            if (!number || low || (option.most != 0 && *number > option.most)) {
                throw CliError(name + " needs " + RangeText(option) + ", not " + Quoted(value));
            }
            return;
        }
        case Value::Display:
            // Its result is not kept here.
            ParseDisplayMode(value);
            return;
        case Value::Assignment: {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos) {
                throw CliError(name + " needs NAME=VALUE, not " + Quoted(value));
            }
            const std::string field = value.substr(0, equals);
            // The field is looked up by the text before '='; CheckSetting returns an error message
            // when the value does not suit that field.
            const StateField* found = FindStateField(field);
            if (found == nullptr) throw CliError("unknown field " + Quoted(field));
            if (auto error = CheckSetting(*found, value.substr(equals + 1))) throw CliError(*error);
            return;
        }
        case Value::Command: {
            const auto id = ParseInt(value);
            if (!id) throw CliError(name + " needs a whole number, not " + Quoted(value));
            if (!IsCommand(*id)) throw CliError("unknown command " + value);
            return;
        }
        case Value::Settings: {
            // The file is read here only to check it; the parsed settings are dropped.
            const auto read = ReadSettingsFile(value);
            if (const auto* refusal = std::get_if<std::string>(&read))
                throw CliError(name + ": " + *refusal);
            return;
        }
    }
}

}  // namespace

CommandLine::CommandLine(const Subcommand& subcommand, const Arguments& args) {
    std::vector<std::string> outputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" does not start with "--", so it is an operand.
        if (arg.starts_with("--")) {
            const auto option = std::find_if(subcommand.options.begin(), subcommand.options.end(),
                                             [&](const Option& o) { return o.name == arg; });
            if (option == subcommand.options.end()) {
                throw CliError("unexpected argument " + Quoted(arg));
            }
            // Has looks only at options already stored, so a second occurrence of a non-repeating
            // option is refused before its value is read.
            if (!option->repeats && Has(arg)) throw CliError(arg + " is given more than once");
            std::string value;
            if (option->value != Value::None) {
                // The next word becomes the value even if it starts with "--": "--png --frames"
                // makes "--frames" the file name, which CheckValue then judges as a value.
                if (i + 1 >= args.size()) throw CliError(arg + " needs " + Wanted(*option));
                value = args[++i];
            }
            CheckValue(*option, value, outputs);
            // Keeps a pointer into subcommand.options, so the Subcommand must outlive this
            // CommandLine and its option list must not be resized.
            given_.push_back({&*option, value});
            continue;
        }
        // Operands fill their declared slots in order; one more than declared is refused.
        if (operands_.size() >= subcommand.operands.size()) {
            throw CliError("unexpected argument " + Quoted(arg));
        }
        const Operand& operand = subcommand.operands[operands_.size()];
        if (arg.empty()) throw CliError("needs " + std::string(operand.what) + ", not \"\"");
        if (operand.output) {
            // The temporary option takes the operand's placeholder as its name, so messages name
            // "OUT.wav", and the output joins the same duplicate check as output options.
            const Option asOption{operand.placeholder, {}, {}, Value::Output};
            CheckValue(asOption, arg, outputs);
        }
        operands_.push_back(arg);
    }
    // Operands are filled from the front, so only the slots after the last given operand can be
    // missing.
    for (std::size_t i = operands_.size(); i < subcommand.operands.size(); ++i) {
        if (subcommand.operands[i].required) {
            throw CliError("needs " + std::string(subcommand.operands[i].what));
        }
    }
    for (const Option& option : subcommand.options) {
        if (option.required && !Has(option.name)) {
            throw CliError("needs " + std::string(option.name) + " " +
                           std::string(option.placeholder));
        }
    }
}

const std::string& CommandLine::operand(std::size_t i) const {
    // A static empty string lets a reference be returned for an operand that was not given.
    static const std::string none;
    return i < operands_.size() ? operands_[i] : none;
}

bool CommandLine::Has(std::string_view option) const {
    return std::any_of(given_.begin(), given_.end(),
                       [&](const Given& g) { return g.option->name == option; });
}

// Returns the first occurrence; a repeating option's later values are read through given().
std::optional<std::string> CommandLine::Text(std::string_view option) const {
    for (const Given& g : given_) {
        if (g.option->name == option) return g.value;
    }
    return std::nullopt;
}

std::optional<int> CommandLine::Whole(std::string_view option) const {
    const auto text = Text(option);
    // Values were checked in the constructor, so this is nullopt only when the option was not
    // given or its text does not parse as a whole number.
    return text ? ParseInt(*text) : std::nullopt;
}

std::optional<double> CommandLine::Number(std::string_view option) const {
    const auto text = Text(option);
    return text ? ParseDouble(*text) : std::nullopt;
}

std::string Usage(const Subcommand& subcommand) {
    std::vector<std::string> words;
    for (const Operand& operand : subcommand.operands) {
        const std::string text(operand.placeholder);
        words.push_back(operand.required ? text : "[" + text + "]");
    }
    for (const Option& option : subcommand.options) {
        std::string text = std::string(option.name);
        if (!option.placeholder.empty()) text += " " + std::string(option.placeholder);
        if (!option.required) text = "[" + text + "]";
        if (option.repeats) text += "...";
        words.push_back(text);
    }
    // Lines of at most 88 characters after "kelvane-cli ", the later ones indented.
    constexpr std::size_t kWidth = 88;
    std::string usage(subcommand.name);
    std::size_t lineStart = 0;
    for (const std::string& word : words) {
        // usage.size() - lineStart is the length of the current line, indent included. The
        // subcommand name counts toward the first line, and a word that would push the line past
        // 88 characters starts a new one. A single word longer than the width is still placed
        // whole.
        if (usage.size() - lineStart + 1 + word.size() > kWidth) {
            usage += "\n       ";
            // lineStart points just after the newline, so the seven-space indent counts toward the
            // new line's width.
            lineStart = usage.size() - 7;
            usage += word;
        } else {
            usage += " " + word;
        }
    }
    return usage;
}

std::string Help(const Subcommand& subcommand) {
    std::string help = "usage: kelvane-cli " + Usage(subcommand) + "\n\n" +
                       std::string(subcommand.summary) + "\n\n";
    auto row = [&help](std::string left, std::string_view text) {
        // The left column is padded to 24 characters, and always gets at least two spaces: a
        // 30-character entry becomes 32.
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        help += "  " + left + std::string(text) + "\n";
    };
    for (const Operand& operand : subcommand.operands)
        row(std::string(operand.placeholder), operand.what);
    for (const Option& option : subcommand.options) {
        std::string left(option.name);
        if (!option.placeholder.empty()) left += " " + std::string(option.placeholder);
        row(left, option.help);
    }
    return help;
}

}  // namespace kelvane::cli
