/*
 * Receives commands sent as SIGRTMIN through a signalfd rather than a handler. The signal must
 * already be blocked by BlockInAllThreads so it stays queued. Take drains the integer payload of
 * every queued signal without waiting.
 */
#include "platform/process/CommandSignals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kelvane {

namespace {

sigset_t RequestSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGRTMIN);
    return set;
}

}  // namespace

void CommandSignals::BlockInAllThreads() {
    const sigset_t set = RequestSignal();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

CommandSignals::CommandSignals() {
    const sigset_t set = RequestSignal();
    // Non-blocking so Take ends once the queue is empty; the descriptor is -1 on failure.
    descriptor_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

CommandSignals::~CommandSignals() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::vector<int> CommandSignals::Take() {
    std::vector<int> commands;
    signalfd_siginfo info{};
    while (descriptor_ >= 0) {
        const ssize_t got = ::read(descriptor_, &info, sizeof info);
        // An interrupted read retries; any other short read, such as EAGAIN on an empty queue,
        // ends the drain.
        if (got < 0 && errno == EINTR) continue;
        if (got != static_cast<ssize_t>(sizeof info)) break;
        commands.push_back(info.ssi_int);
    }
    return commands;
}

}  // namespace kelvane
