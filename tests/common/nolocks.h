#ifndef NOLOCKS_H
#define NOLOCKS_H

// A file system without lock support, as the program meets one (many network
// shares): from this call on, flock() fails with ENOLCK in the calling thread
// and in every thread it starts later. It is a seccomp filter, so what the
// program meets is the system's own answer; the process's other threads keep
// their locks. False where the filter cannot be set (an architecture this
// does not know); then nothing has changed.
bool refuseLocksInThisThread();

#endif // NOLOCKS_H
