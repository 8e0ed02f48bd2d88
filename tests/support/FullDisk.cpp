/*
 * Runs a test body in a forked child that has a tiny file system of its own, and brings the
 * verdict back to the parent. The child enters a private mount namespace, mounts the tmpfs, runs
 * the body, sends its text through a pipe and ends with a status of 0, 1 or kUnavailable. The
 * parent reads the pipe to its end, then waits for the child and turns status and text into a
 * FullDiskRun. The full-disk run is one such body: it writes the old file, fills the disk, calls
 * the writer and inspects what is left.
 */
#include "tests/support/FullDisk.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <string_view>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Must differ from 0 and 1, the statuses that carry the body's own result.
constexpr int kUnavailable = 77;

bool WriteProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    // The kernel wants an id map in a single write, so a short write is a failure and is not
    // continued.
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// A mount namespace of its own: root may have one directly; anyone else gets
// one inside a new user namespace, mapped to root there so that files can be
// created on the mount.
std::string EnterOwnMountNamespace()
{
    // Both ids are read before unshare: inside a new user namespace without a map they would read
    // as the overflow id.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // Root can lack the right to unshare, in a container for instance, and then takes the
    // user-namespace way too.
    if (uid != 0 || ::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        // An unprivileged process may write gid_map only after setgroups is denied. For uid 1000
        // the map reads "0 1000 1": one id, 0 inside, 1000 outside.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map the user into the new user namespace";
    }
    // Mounts made here must not spread to the namespace the child came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("private mounts: ") + std::strerror(errno);
    return {};
}

void Report(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        // On an error the rest of the text is dropped; the exit status still tells the outcome.
        if (n <= 0) return;
        text.remove_prefix(size_t(n));
    }
}

}  // namespace

FullDiskRun RunOnSmallFileSystem(const std::string& mountPoint, const std::function<std::string()>& body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {FullDiskRun::Failed, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid < 0) return {FullDiskRun::Failed, "fork failed"};
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string failure = EnterOwnMountNamespace();
        if (failure.empty() && ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            failure = std::string("mount tmpfs: ") + std::strerror(errno);
        if (!failure.empty()) {
            Report(pipeFds[1], failure);
            ::_exit(kUnavailable);
        }
        // An exception must not leave this block, or the child would unwind into its copy of the
        // test runner and go on running tests.
        try {
            failure = body();
        } catch (const std::exception& error) {
            failure = std::string("exception: ") + error.what();
        } catch (...) {
            failure = "unknown exception";
        }
        // _exit skips exit handlers and the flushing of stdio buffers copied from the parent,
        // whose content would otherwise appear twice.
        Report(pipeFds[1], failure);
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[512];
    // The loop ends only once no write end is open, which is why the parent closed its own first.
    // Reading before waiting keeps a child with a long message from blocking on a full pipe.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kUnavailable) return {FullDiskRun::Unavailable, message};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {FullDiskRun::Passed, message};
    if (message.empty()) message = "the child process ended abnormally";
    return {FullDiskRun::Failed, message};
}

bool FillFileSystem(const std::string& folder)
{
    const std::string path = folder + "/filler";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    // Large pieces first, then single bytes until the last block is used up.
    static const char block[4096] = {};
    // A large write may be cut short near the end; the single bytes then use up the remainder
    // until a write fails outright and sets errno, which is read before close can change it.
    for (size_t piece : {sizeof block, size_t(1)})
        while (::write(fd, block, piece) == ssize_t(piece)) { }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

FullDiskRun RunWritesOnFullDisk(const std::string& mountPoint, const std::string& fileName, const std::string& oldBytes,
                                const std::function<std::string()>& writes)
{
    return RunOnSmallFileSystem(mountPoint, [&] {
        const std::string path = mountPoint + "/" + fileName;
        // The temporary stream is closed at the end of this condition, so the old bytes are
        // written out before the disk is filled.
        if (!(std::ofstream(path, std::ios::binary) << oldBytes)) return std::string("setup");
        if (!FillFileSystem(mountPoint)) return std::string("cannot fill");
        std::string failures = writes();
        std::ifstream file(path, std::ios::binary);
        const std::string now {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // Without the is_open test a deleted file would read as empty and pass when oldBytes is
        // empty.
        if (!file.is_open() || now != oldBytes) failures += "the old file changed; ";
        // The old file and the filler.
        const auto files =
            std::distance(std::filesystem::directory_iterator(mountPoint), std::filesystem::directory_iterator());
        if (files != 2) failures += "a temporary file was left; ";
        return failures;
    });
}
