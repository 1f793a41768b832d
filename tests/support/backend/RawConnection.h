#pragma once
// A raw connection to the stand-in from a chosen loopback address, for requests no client library
// would send.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace BackendTest {

// A function call's request as a client sends it, with these header lines.
inline std::string FunctionCall(const std::string& function, const std::string& headers,
                                const std::string& body) {
    return "POST /1.1/functions/" + function +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class RawConnection {
public:
    // `receiveBuffer` bytes, when not 0, make a client whose socket takes little at a time.
    RawConnection(int port, const char* from = "127.0.0.1", int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{30, 0}; // only against a hang: every answer here comes at once
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        if (receiveBuffer != 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        ok_ = ok_ && ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    bool ok() const { return ok_; }
    bool Send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // The request is all sent: the peer reads end of stream, and this side still reads.
    void EndSending() { ::shutdown(fd_, SHUT_WR); }
    // The server closed the connection: end of stream, or a reset, before any more bytes (false
    // when bytes came, or when nothing came within the guard against a hang).
    bool ClosedByServer() {
        char c;
        const ssize_t n = ::recv(fd_, &c, 1, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }
    // The status of the answer's first line, 0 when the connection closed first.
    int Status() {
        std::string line;
        char c;
        while (::recv(fd_, &c, 1, 0) == 1) {
            if (c == '\n') break;
            line += c;
        }
        if (line.rfind("HTTP/1.1 ", 0) != 0) return 0;
        return std::stoi(line.substr(9, 3));
    }

    // The next answer's status and body; status 0 when the connection closed first.
    std::pair<int, std::string> Answer() {
        const int status = Status();
        size_t length = 0;
        for (std::string line; status != 0;) {
            char c;
            if (::recv(fd_, &c, 1, 0) != 1) return {0, ""};
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line == "\r") break;
            if (line.rfind("Content-Length: ", 0) == 0) length = std::stoul(line.substr(16));
            line.clear();
        }
        std::string body(length, '\0');
        for (size_t got = 0; got < length;) {
            const ssize_t n = ::recv(fd_, body.data() + got, length - got, 0);
            if (n <= 0) return {0, ""};
            got += static_cast<size_t>(n);
        }
        return {status, body};
    }

private:
    int fd_ = -1;
    bool ok_ = false;
};

} // namespace BackendTest
