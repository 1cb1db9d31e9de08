// The crash handler: on a fatal signal, the last log lines and a backtrace go to the log file,
// then the signal takes the course it had before (a sanitizer's report where one is linked, else
// the default: a core dump, the shell's report). Only async-signal-safe calls run inside the
// handler.
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "engine/core/detail/log_sinks.h"
#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);
struct sigaction gPrevious[kSignalCount];

void Put(int fd, const char* text) {
    if (fd >= 0 && ::write(fd, text, std::strlen(text)) < 0) return;
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted)";
    default: return "a fatal signal";
    }
}

void OnCrash(int sig, siginfo_t* info, void*) {
    detail::CrashRecord& record = detail::TheCrashRecord();
    const int fd = record.fd.load();
    Put(fd, "crash: ");
    Put(fd, SignalName(sig));
    Put(fd, "\ncrash: the last log lines, oldest first:\n");
    const std::size_t written = record.next.load();
    const std::size_t kept = written < detail::CrashRecord::kLines ? written : detail::CrashRecord::kLines;
    for (std::size_t i = written - kept; i < written; ++i) {
        Put(fd, "  ");
        Put(fd, record.lines[i % detail::CrashRecord::kLines].data());
        Put(fd, "\n");
    }
    Put(fd, "crash: backtrace:\n");
    void* frames[64];
    const int depth = ::backtrace(frames, 64);
    if (fd >= 0) ::backtrace_symbols_fd(frames, depth, fd);
    Put(STDERR_FILENO, "primeval crashed: ");
    Put(STDERR_FILENO, SignalName(sig));
    if (fd >= 0) {
        Put(STDERR_FILENO, "; the last log lines and a backtrace are in ");
        Put(STDERR_FILENO, record.path.data());
    }
    Put(STDERR_FILENO, "\n");
    for (int i = 0; i < kSignalCount; ++i)
        if (kFatalSignals[i] == sig) ::sigaction(sig, &gPrevious[i], nullptr);
    // A fault the processor raised happens again on return, now for the previous handler; a
    // signal that was sent is sent again.
    if (info == nullptr || info->si_code <= 0 || sig == SIGABRT) ::raise(sig);
}
}  // namespace

void Debug::InstallCrashHandler() {
    // A stack of its own, so an overflowed stack can still be reported.
    static std::vector<char> altStack(1 << 16);
    stack_t stack{};
    stack.ss_sp = altStack.data();
    stack.ss_size = altStack.size();
    ::sigaltstack(&stack, nullptr);
    // backtrace() loads its unwinder on first use; do that now, not inside the handler.
    void* warm[1];
    ::backtrace(warm, 1);
    struct sigaction action {};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction previous {};
        ::sigaction(kFatalSignals[i], &action, &previous);
        // Installed again: the handler before the first install stays the one to go on to.
        const bool ours = (previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction == OnCrash;
        if (!ours) gPrevious[i] = previous;
    }
}

}  // namespace engine
