/*
 * Turns the state-changing options of a command line into steps and applies them to the global
 * instrument state. The constructor keeps only the Display, Assignment and Command options, in the
 * order the command line lists them. Apply first loads any --settings file, then runs the kept
 * steps, then passes the settings as they now stand to --save-settings. Apply dereferences the
 * field lookup and the parsed command number without testing them, so it relies on the command
 * line having checked those values when it was read.
 */
#include "cli/StateSteps.h"

#include "cli/CliError.h"
#include "cli/CliHost.h"
#include "cli/OutputFiles.h"
#include "core/InstrumentState.h"
#include "core/NumberText.h"
#include "core/StateFields.h"
#include "shell/CommandSet.h"
#include "shell/DisplayRegistry.h"
#include "shell/SettingsFile.h"

namespace kelvane::cli {

// A registered name is tried before a number. Otherwise the text must parse as an int that
// DisplayOfMode knows; anything else, an empty string included, throws CliError.
int ParseDisplayMode(const std::string& text) {
    if (const DisplayEntry* display = DisplayNamed(text)) return display->mode;
    const auto mode = ParseInt(text);
    if (!mode || DisplayOfMode(*mode) == nullptr) {
        // The upper bound in the message is DisplayModeCount - 1, matching the 0-based modes that
        // DisplayOfMode accepts.
        throw CliError("unknown display \"" + text + "\" (a number 0.." +
                       std::to_string(DisplayModeCount - 1) +
                       " or a name such as waveform; see --help)");
    }
    return *mode;
}

StateSteps::StateSteps(const CommandLine& line)
    : settings_(line.Text("--settings")), saveSettings_(line.Text("--save-settings")) {
    for (const CommandLine::Given& given : line.given()) {
        const Value kind = given.option->value;
        if (kind == Value::Display || kind == Value::Assignment || kind == Value::Command) {
            steps_.push_back(given);
        }
    }
}

void StateSteps::Apply(OutputFiles* outputs) const {
    // The settings file goes first, so any --set, --display or --command step overrides what it
    // loaded. Entries it passed over are only reported; a refusal to read the file throws.
    if (settings_) {
        const auto read = ReadSettingsFile(*settings_);
        if (const auto* refusal = std::get_if<std::string>(&read))
            throw CliError("--settings: " + *refusal);
        const ParsedSettings& settings = std::get<ParsedSettings>(read);
        ApplySettings(settings);
        for (const std::string& skipped : settings.skipped)
            PrintMessage("--settings \"" + *settings_ + "\", " + skipped + ", passed over");
    }
    for (const CommandLine::Given& step : steps_) {
        switch (step.option->value) {
            case Value::Display:
                instrument.displayMode = ParseDisplayMode(step.value);
                break;
            case Value::Assignment: {
                // The text is split at the first '=', so "name=a=b" writes the text "a=b" into the
                // field "name".
                const std::size_t equals = step.value.find('=');
                WriteStateField(instrument, *FindStateField(step.value.substr(0, equals)),
                                step.value.substr(equals + 1));
                break;
            }
            case Value::Command:
                RunCommand(*ParseInt(step.value));
                break;
            default:
                break;
        }
    }
    // With an output list, the settings text joins the other outputs and is written with them.
    // Without one, a local OutputFiles writes it at once.
    if (!saveSettings_) return;
    if (outputs != nullptr) {
        outputs->Add(*saveSettings_, SettingsText());
    } else {
        OutputFiles now;
        now.Add(*saveSettings_, SettingsText());
        now.WriteAll();
    }
}

}  // namespace kelvane::cli
