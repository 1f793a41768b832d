/*
 * Runs a child program with its standard output on a pipe and learns its address from the first
 * line it prints. The constructor spawns it and then waits in ReadFirstLine, so url() and error()
 * are settled once construction returns. Stop signals and reaps the child, and the destructor does
 * so when the test has not.
 */
#pragma once
// Starts backend-standin on a free loopback port for a test, and stops it with SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace BackendTest {

class StandinProcess {
public:
    // Empty url() when it did not start; error() says why.
    explicit StandinProcess(std::string db = ":memory:", std::vector<std::string> extra = {}) {
        int out[2];
        // On failure pid_ and out_ both keep -1, so the destructor has nothing to stop or close.
        if (pipe(out) != 0) {
            error_ = "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{BACKEND_STANDIN_EXE,
                                      "--port",
                                      "0",
                                      "--db",
                                      db,
                                      "--settings",
                                      std::string(GAME_SOURCE_DIR) + "/content/settings"};
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers lead into the strings of args, which therefore must not change or go away
        // before the spawn.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, BACKEND_STANDIN_EXE, &actions, nullptr, argv.data(), environ) != 0) {
            error_ = "cannot start " BACKEND_STANDIN_EXE;
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The child has its own copy of the write end. Were this one left open, a read would never
        // see end of file after the child exits.
        close(out[1]);
        out_ = out[0];
        if (pid_ > 0) ReadFirstLine();
    }
    ~StandinProcess() {
        if (pid_ > 0) Stop();
        if (out_ >= 0) close(out_);
    }

    const std::string& url() const { return url_; }
    const std::string& firstLine() const { return line_; }
    const std::string& error() const { return error_; }
    // SIGTERM, then the exit status (-1 when it did not exit normally).
    int Stop(int sig = SIGTERM) {
        if (pid_ <= 0) return -1;
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        // The child is reaped, so its number may be reused. With -1 here a second Stop, or the
        // destructor after a Stop, signals nothing.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    void ReadFirstLine() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        char c;
        while (std::chrono::steady_clock::now() < deadline) {
            ssize_t n = read(out_, &c, 1);
            if (n <= 0) break;
            if (c == '\n') break;
            line_ += c;
        }
        const std::string prefix = "listening on ";
        // The prefix must stand at position 0. A child that exits silently leaves line_ empty and
        // ends in the error branch.
        if (line_.rfind(prefix, 0) == 0)
            url_ = line_.substr(prefix.size());
        else
            error_ = "unexpected first line: " + line_;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string line_, url_, error_;
};

} // namespace BackendTest
