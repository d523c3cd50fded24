#pragma once

#include <sys/types.h>

#include <atomic>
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
//   pipe nothing is written to. The child runs in a session of its own,
//   inherits no other descriptor of the instrument nor its blocked signals,
//   and ignores SIGPIPE (a write to a pipe nobody reads fails instead of
//   ending it).
// - The command line names the program alone: it is run as it stands, with no
//   arguments and no shell.
// - The output thread waits on the output, a stop request and the child
//   (a pidfd); it reads whatever waits in blocks of up to 64 KiB. When the
//   child exits it is reaped at once (its wait status kept), what is left in
//   the pipe is read, and the thread ends (exit code 0); a stop request ends
//   it at once (1), a read error too (-1).
// - Close (on the UI thread) asks the thread to stop and joins it: it never
//   waits longer than the thread's current block takes to hand over, and
//   never leaves a thread behind. Closing does not end the child; a child
//   that outlives its redirector's thread is reaped at the next Open, Close
//   or ChildEnded once it has exited.
//
class ConsoleRedirector {
  public:
    // Called once the child exists and before it runs the program, with its
    // process id (the instrument grants it access to its memory here).
    using StartHook = void (*)(pid_t child);
    // Called on the output thread once the child has exited and its output
    // has been read.
    using EndHook = void (*)();

    ConsoleRedirector() = default;
    virtual ~ConsoleRedirector();
    ConsoleRedirector(const ConsoleRedirector&) = delete;
    ConsoleRedirector& operator=(const ConsoleRedirector&) = delete;

    // Closes what an earlier run left, then starts `commandLine` and the
    // output thread. False when that failed, after "Redirect console error:
    // %x\r\n" (the system error in lowercase hexadecimal) went to WriteStdError.
    bool Open(const std::string& commandLine, StartHook started = nullptr, EndHook ended = nullptr);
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
    // The latest child's wait status once it has ended and been reaped
    // (WIFEXITED, WEXITSTATUS ...); -1 before.
    int waitStatus() const { return waitStatus_.load(std::memory_order_acquire); }

  protected:
    // Each block of the child's output, at most 64 KiB; on the output thread.
    virtual void WriteStdOut(const std::string& text);
    // "\r\nError message: " and then the text, through WriteStdOut.
    virtual void WriteStdError(const std::string& text);

  private:
    bool Launch(const std::string& program, int input, int output, StartHook started);
    // Reads what waits in the pipe: 1 more may come, 0 every writer has
    // closed, -1 a read error.
    int ReadOutput();
    void OutputThread(EndHook ended);
    // Reaps the child if it has exited (without waiting); true once it has.
    bool Reap();
    void CloseDescriptors();
    void ReapOrphans();

    std::mutex mutex_;  // guards the descriptors
    int childInput_ = -1;
    int childOutput_ = -1;
    int stopRead_ = -1;
    int stopWrite_ = -1;
    int childDescriptor_ = -1;  // the child's pidfd; -1 where the system has none
    pid_t child_ = -1;
    std::atomic<bool> childEnded_{true};
    std::atomic<int> waitStatus_{-1};
    std::vector<pid_t> orphans_;  // earlier children still to reap
    std::thread thread_;
    std::atomic<int> exitCode_{-2};
    int lastError_ = 0;
};

}  // namespace kelvane
