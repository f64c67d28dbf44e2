// Test helper: a tiny HTTP server on 127.0.0.1 with an ephemeral port, run on its own thread.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

/// Answers each request with the text the handler gives for its request head, or, when the
/// handler gives nothing, keeps the connection open without a word until stopped.
class LoopbackServer {
public:
    using Handler = std::function<std::string(const std::string& requestHead)>;

    // The socket is bound and listening before the constructor returns, so a client may connect at
    // once: the kernel queues it until the thread reaches accept.
    explicit LoopbackServer(Handler handler) : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel for a free port; getsockname below reads back which one it gave,
        // and Url builds on that number.
        addr.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 64);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::pipe2(m_wake, O_CLOEXEC);
        // Started last, because Run uses m_listen and m_wake from its first step.
        m_thread = std::thread([this] { Run(); });
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// A fixed response for every request.
    static Handler Always(std::string response) {
        return [response = std::move(response)](const std::string&) { return response; };
    }
    // An empty string is Serve's signal to hold the connection instead of answering.
    static Handler Silent() {
        return [](const std::string&) { return std::string(); };
    }

    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Returns a copy made under the lock, since the server thread may be appending while a test
    // reads.
    [[nodiscard]] std::vector<std::string> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    // A second call returns at the first check, so a test may stop the server itself and leave the
    // destructor nothing to do. The descriptors are closed after the join because the thread uses
    // them until then. A handler that is still running delays the join until it returns.
    void Stop() {
        if (!m_thread.joinable()) {
            return;
        }
        // Nobody reads this byte, so the pipe stays readable: a stop that ends the wait in Serve
        // also ends the next wait in Run.
        const char byte = 'x';
        (void)::write(m_wake[1], &byte, 1);
        m_thread.join();
        for (int fd : m_held) {
            ::close(fd);
        }
        ::close(m_listen);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }

private:
    /// Waits for fd to be readable; false when the server is told to stop.
    bool WaitReadable(int fd) {
        // Waits without a timeout. The stop wins when both descriptors are ready, and a client
        // that hangs up also ends the wait, so the read in Serve sees it.
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        ::poll(fds, 2, -1);
        return (fds[1].revents & POLLIN) == 0;
    }

    // Clients are served one after another on the server thread; a silent one is put aside in
    // m_held and does not block the next.
    void Serve(int client) {
        std::string head;
        char buf[4096];
        // The blank line that ends the head may be split between two reads, so the whole text so
        // far is searched. Body bytes that arrive in the same read stay in the head.
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(client)) {
                ::close(client);
                return;
            }
            const ssize_t n = ::read(client, buf, sizeof buf);
            if (n <= 0) {
                ::close(client);
                return;
            }
            head.append(buf, static_cast<std::size_t>(n));
        }
        {
            // Recorded before the answer goes out, so a client that has its response finds its
            // request in requests().
            std::lock_guard lock(m_mutex);
            m_requests.push_back(head);
        }
        const std::string response = m_handler(head);
        if (response.empty()) {
            m_held.push_back(client); // never answered
            return;
        }
        std::size_t sent = 0;
        while (sent < response.size()) {
            // A send may take only part of the text, hence the loop. With MSG_NOSIGNAL a peer that
            // has gone gives an error here instead of a SIGPIPE that would end the test process.
            const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
        ::close(client);
    }

    void Run() {
        while (WaitReadable(m_listen)) {
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                Serve(client);
            }
        }
    }

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    // Needs no lock: the server thread alone touches it until Stop has joined that thread.
    std::vector<int> m_held;
};

/// An HTTP/1.1 response with Connection: close and the given extra header lines.
inline std::string Response(int status, const std::string& reason, const std::string& body,
                            const std::string& extraHeaders = "") {
    // Each extra header line must bring its own line end, as the blank line follows directly. A
    // body of "hi" gives Content-Length 2.
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

/// A loopback port with nothing listening, held bound so no one else takes it.
class ClosedPort {
public:
    // Bound but not listening, so a connection is refused. The socket stays open as long as the
    // object lives, which keeps the port from being handed out again.
    ClosedPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    ~ClosedPort() { ::close(m_fd); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    [[nodiscard]] int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace nettest
