#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <utility>

#include "cli/CliHost.h"
#include "cli/Subcommands.h"
#include "cli/UserRun.h"
#include "core/CommandIds.h"
#include "core/Host.h"
#include "extensions/ScriptHost.h"
#include "shell/CommandSet.h"

namespace kelvane::cli {

namespace {

// The surroundings of a script without a window: message boxes print their
// text on standard output and choose their first button; input boxes and
// file choosers read one line of standard input (its end is Cancel); the
// error report goes to standard error as it stands; posted commands wait
// until the script has ended (a redraw request once however often posted).
class ScriptCliHost : public CliHost {
  public:
    explicit ScriptCliHost(std::optional<double> maxSeconds) : maxSeconds_(maxSeconds) {}

    std::optional<std::string> ChooseOpenFile(const std::string&) override { return ReadLine(); }
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return ReadLine(); }
    int AskButton(const std::string& text, int buttons, const std::string&) override {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
        return FirstButton(buttons);
    }
    std::optional<std::string> AskText(const std::string&, const std::string&) override {
        return ReadLine(kInputBoxLength);
    }
    void PostCommand(int id) override {
        if (id != CmdRefresh || std::find(posted_.begin(), posted_.end(), id) == posted_.end())
            posted_.push_back(id);
    }
    bool KeepScriptRunning(std::chrono::milliseconds elapsed) override {
        return !maxSeconds_ || std::chrono::duration<double>(elapsed).count() < *maxSeconds_;
    }
    // The posted commands, redraw requests merged: however many
    // DataChanged a script called, one redraw.
    void RunPosted() {
        for (const int id : MergedRequests(std::exchange(posted_, {})))
            RunCommand(id);
    }

    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }

  private:
    // A line of standard input (its end is Cancel): at most `kept`
    // characters are held, the rest of the line is passed over.
    static std::optional<std::string> ReadLine(std::size_t kept = 4096) {
        std::string line;
        int c = 0;
        bool any = false;
        while ((c = std::cin.get()) != std::char_traits<char>::eof()) {
            any = true;
            if (c == '\n') break;
            if (line.size() < kept + 1) line += static_cast<char>(c);  // one more, for a final '\r'
        }
        if (!any) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kept) line.resize(kept);
        return line;
    }

    std::optional<double> maxSeconds_;
    std::vector<int> posted_;
};

// Installs a host for the life of the object and puts the previous one back.
class HostScope {
  public:
    explicit HostScope(Host& scoped) : previous_(host()) { SetHost(&scoped); }
    ~HostScope() { SetHost(&previous_); }
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;

  private:
    Host& previous_;
};

}  // namespace

// Runs FILE.txt as "Script Extension" does, headless; then runs the commands
// the script posted, draws once and writes the outputs. A script error (or a
// stop at --max-seconds) is reported on standard error and gives exit status
// 1, without outputs.
int RunScript(const CommandLine& line) {
    UserRun run(line, "--max-seconds");
    run.Prepare();
    ScriptCliHost scriptHost(run.seconds());
    const HostScope scope(scriptHost);
    const ScriptOutcome outcome = RunScriptFile(run.program());
    if (!outcome.ran || outcome.error) return 1;
    scriptHost.RunPosted();
    run.Finish();
    return 0;
}

}  // namespace kelvane::cli
