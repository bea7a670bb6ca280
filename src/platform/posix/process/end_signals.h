#pragma once
// Inside the POSIX back half: the signals that ask the program to end
// (SIGTERM, SIGHUP, SIGINT), turned into bytes on a pipe that the event loop
// watches. The handler does nothing but write one byte. A signal that the
// program was started ignoring (nohup, a script's "&") is left ignored.

namespace platform::posix {

// Installs the handlers (once per process; later calls change nothing) and
// gives the pipe's read end, which never blocks. Throws Failure when the pipe
// or a handler cannot be set up.
int InstallEndSignalPipe();

// Reads every byte waiting on the pipe; true when at least one was there.
bool DrainEndSignalPipe(int readEnd);

}  // namespace platform::posix
