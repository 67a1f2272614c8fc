/*
 * Listens from the constructor on and answers clients one after another on its own thread until
 * the destructor stops it. The test's thread reads what the server's thread records, so the count
 * is atomic and the method list is under a mutex; status and body are fixed before the thread
 * starts and need no lock.
 */
#pragma once
// A small HTTP server on 127.0.0.1 that a test starts for itself: every request gets the same status and body
// (HEAD gets the headers only). It counts the requests and methods it saw.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {

class LoopbackHttp {
public:
    explicit LoopbackHttp(int status = 200, std::string body = "{}") : status_(status), body_(std::move(body)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so servers running side by side do not clash;
        // getsockname then tells which one it was.
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttp() {
        // The flag goes first, then shutdown wakes a blocked accept, whose error ends Serve. The
        // join must finish before the members the thread uses are destroyed.
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    LoopbackHttp(const LoopbackHttp&) = delete;

    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_.load(); }
    std::vector<std::string> methods() const {
        std::lock_guard lock(mutex_);
        return methods_;
    }

private:
    void Serve() {
        while (!stopping_) {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[2048];
            // The search covers everything received so far, so an end of headers split between two
            // reads is still found.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, size_t(n));
            }
            std::string method = request.substr(0, request.find(' '));
            {
                // Recorded before the reply is sent, so a client that has its answer already finds
                // its request counted.
                std::lock_guard lock(mutex_);
                methods_.push_back(method);
            }
            ++requests_;
            std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                " X\r\nContent-Length: " + std::to_string(body_.size()) +
                                "\r\nConnection: close\r\n\r\n";
            if (method != "HEAD") reply += body_;
            ssize_t ignored = write(client, reply.data(), reply.size());
            (void)ignored;
            close(client);
        }
    }

    int status_;
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> methods_;
    std::thread thread_;
};

}  // namespace eng::test
