#include "framework/debug/detail/Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "framework/base/Exceptions.h"

extern char** environ;

namespace Lumo::Utils::detail {

namespace {

struct Fd {
    int fd = -1;
    ~Fd() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

struct FileActions {
    posix_spawn_file_actions_t a;
    FileActions() { posix_spawn_file_actions_init(&a); }
    ~FileActions() { posix_spawn_file_actions_destroy(&a); }
};

std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> p;
    for (auto& s : argv)
        p.push_back(const_cast<char*>(s.c_str()));
    p.push_back(nullptr);
    return p;
}

[[noreturn]] void ThrowStartError(const std::string& program, int err) {
    throw InvalidOperationError("Cannot start '" + program + "': " + std::strerror(err));
}

pid_t Spawn(const std::vector<std::string>& argv, const std::string& workingDirectory, int outFd, int errFd) {
    if (argv.empty() || argv[0].empty()) throw ArgumentError("No program to run");
    FileActions fa;
    posix_spawn_file_actions_addopen(&fa.a, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&fa.a, outFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&fa.a, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&fa.a, errFd, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&fa.a, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&fa.a, workingDirectory.c_str());

    auto args = ArgvPointers(argv);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0].c_str(), &fa.a, nullptr, args.data(), environ);
    if (rc != 0) ThrowStartError(argv[0], rc);
    return pid;
}

void Reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::string RunAndCapture(const std::vector<std::string>& argv, const std::string& workingDirectory) {
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0) ThrowStartError(argv.empty() ? "" : argv[0], errno);
    Fd outRead{outPipe[0]}, outWrite{outPipe[1]};
    if (::pipe2(errPipe, O_CLOEXEC) != 0) ThrowStartError(argv.empty() ? "" : argv[0], errno);
    Fd errRead{errPipe[0]}, errWrite{errPipe[1]};

    pid_t pid = Spawn(argv, workingDirectory, outWrite.fd, errWrite.fd);
    outWrite.Close();
    errWrite.Close();

    std::string out;
    char buf[4096];
    pollfd fds[2] = {{outRead.fd, POLLIN, 0}, {errRead.fd, POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                fds[i].fd = -1;
                --open;
            } else if (i == 0) {
                out.append(buf, static_cast<size_t>(n));
            }
        }
    }
    Reap(pid);
    return out;
}

void StartDetached(const std::vector<std::string>& argv) {
    pid_t pid = Spawn(argv, "", -1, -1);
    std::thread([pid] { Reap(pid); }).detach();
}

} // namespace Lumo::Utils::detail
