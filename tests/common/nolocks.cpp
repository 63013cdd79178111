/*
 * Builds a small seccomp program and attaches it to the calling thread; once set, a filter cannot
 * be taken off again, so the thread stays without locks until it ends.
 */
#include "nolocks.h"

#include <cerrno>
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#if defined(__x86_64__)
#define NOLOCKS_AUDIT_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define NOLOCKS_AUDIT_ARCH AUDIT_ARCH_AARCH64
#elif defined(__i386__)
#define NOLOCKS_AUDIT_ARCH AUDIT_ARCH_I386
#endif

bool refuseLocksInThisThread()
{
#ifdef NOLOCKS_AUDIT_ARCH
    // The last two numbers of a jump are the instructions to skip on a match and on a mismatch.
    // The architecture is tested first because call numbers differ between them; flock then falls
    // through to ENOLCK, other calls skip to the allow.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, NOLOCKS_AUDIT_ARCH, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOLCK & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    // Both are the calling thread's own: no flag, so the filter is not
    // spread over the process's other threads.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    return false;
#endif
}
