#pragma once

#include <optional>
#include <string>
#include <vector>

#include "extensions/ConsoleRedirector.h"

namespace kelvane {

// The CGI extension: a user program started as a child process that reads
// and writes the instrument's signal in its memory and asks for redraws.
//
// The contract (what user programs rely on): before the child starts, the
// instrument's own environment receives, in this order and as unsigned
// decimal numbers at full width,
//   PROCESSID  the instrument's process id
//   HWND       mainWindow, the main window's native id (0 without a window)
//   CH1ADDR    the address of ch1Samples (204800 int16, little-endian)
//   CH2ADDR    the address of ch2Samples
//   LEN        the address of sampleCount (int32)
//   FS         the address of sampleRate (int32)
// The four objects keep their addresses for the life of the process. The
// child may read and write them with process_vm_readv / process_vm_writev
// (the instrument grants it that access), and asks for a redraw with
// sigqueue(PROCESSID, SIGRTMIN, {.sival_int = 32816}); any other command id
// of the command table runs that command.

// The six variables in their order, as "NAME=value".
std::vector<std::string> ContractVariables();

// "CGI Extension": chooses a program ("CGI Files (*)": any file, since Linux
// programs carry no extension) and starts it.
void CgiExtensionCommand();

// Sets the six variables, then closes the redirector and opens it on
// `program`. The instrument's descendants (its programs, their wrappers and
// their children, of this run and of runs still going) may read and write
// its memory. A program that cannot be started is reported ("Cannot start
// ...") and false returned. When the program ends, CmdExtensionEnded is
// posted.
bool StartExtensionProgram(const std::string& program);

// The redirector that follows the latest user program.
ConsoleRedirector& extensionRedirector();

// How the latest program ended, once it has: nothing for a success, else
// "PROGRAM exited with status 3" or "PROGRAM was ended by signal SIGSEGV".
std::optional<std::string> ExtensionFailure();
// The last lines the latest program wrote (at most `lines`).
std::string ExtensionOutputTail(int lines = 8);

// CmdExtensionEnded: a program that failed is reported with the last lines
// of its output.
void ExtensionEndedCommand();

}  // namespace kelvane
