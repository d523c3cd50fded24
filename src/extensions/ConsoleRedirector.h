#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {

// Runs a user program as a child process with its standard input, output and
// error on pipes held here, and drains its output on a thread of its own
// until the child ends or a stop is asked for.
//
// - Standard output and standard error share one pipe; standard input is a
//   pipe nothing is written to. The child runs in a session of its own and
//   inherits no other descriptor of the instrument, nor its blocked signals.
// - The command line names the program alone: it is run as it stands, with no
//   arguments and no shell.
// - The output thread reads what waits in chunks of at most 255 bytes and
//   otherwise waits 100 ms at a time; it ends after the child's exit (exit
//   code 0, once what is left has been read), on a stop request (1) or a read
//   error (-1), and then closes the redirector itself.
// - Close (on the UI thread) stops the output thread and closes every
//   descriptor; the output thread closes them itself when it ends. Each is
//   closed exactly once, and Close returns within about 5 s whatever the
//   thread does. Closing does not end the child.
//
// Chunks go to WriteStdOut; nothing is attached by default, so the output is
// read and dropped. A class that overrides WriteStdOut closes the redirector
// in its own destructor, while the override still exists.
class ConsoleRedirector {
  public:
    // Called once the child exists and before it runs the program, with its
    // process id (the instrument grants it access to its memory here).
    using StartHook = void (*)(pid_t child);

    ConsoleRedirector() = default;
    virtual ~ConsoleRedirector();
    ConsoleRedirector(const ConsoleRedirector&) = delete;
    ConsoleRedirector& operator=(const ConsoleRedirector&) = delete;

    // Closes what an earlier run left, then starts `commandLine` and the
    // output thread. False when that failed, after "Redirect console error:
    // %x\r\n" (the system error in lowercase hexadecimal) went to WriteStdError.
    bool Open(const std::string& commandLine, StartHook started = nullptr);
    // Ends the output thread and closes every descriptor.
    void Close();

    // True once the latest child has exited (or there is none).
    bool ChildEnded();
    // The latest child's process id, or -1.
    pid_t child() const { return child_; }
    // The system error of the last failed Open (0 when it succeeded).
    int lastError() const { return lastError_; }
    // The output thread's exit code once it has ended: 0 after the child's
    // end, 1 after a stop, -1 after a read error; -2 while none has ended.
    int threadExitCode() const { return exitCode_.load(std::memory_order_acquire); }

  protected:
    // Each chunk of the child's output, at most 255 bytes; on the output thread.
    virtual void WriteStdOut(const std::string& text);
    // "\r\nError message: " and then the text, through WriteStdOut.
    virtual void WriteStdError(const std::string& text);

  private:
    bool Launch(const std::string& program, int input, int output, StartHook started);
    int ReadOutput();
    void OutputThread();
    void CloseDescriptors();
    void ReapOrphans();

    std::mutex mutex_;  // guards the descriptors against the two threads' Close
    int childInput_ = -1;
    int childOutput_ = -1;
    int stopRead_ = -1;
    int stopWrite_ = -1;
    pid_t child_ = -1;
    std::atomic<bool> childEnded_{true};
    std::vector<pid_t> orphans_;  // earlier children still to reap
    std::thread thread_;
    std::mutex doneMutex_;
    std::condition_variable done_;
    bool threadDone_ = true;
    std::atomic<int> exitCode_{-2};
    int lastError_ = 0;
};

}  // namespace kelvane
