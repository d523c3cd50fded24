#pragma once

namespace kelvane::test {

// A TCP port on the loopback interface that nothing listens on right now (the
// system's pick for a socket bound to port 0).
int FreePort();

// A loopback port where connection attempts go unanswered: a listener with a
// full queue that never accepts (kept for the life of the process).
int SilentPort();

}  // namespace kelvane::test
