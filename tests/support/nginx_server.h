// scripts/serve on two free local ports over a given tree: the primary and the mirror host of the
// maker's server, for tests. Construction returns once both hosts answer; destruction stops them.
// Needs NISO_SERVE_SCRIPT, the path of scripts/serve.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef NISO_SERVE_SCRIPT
#error "NISO_SERVE_SCRIPT must name scripts/serve"
#endif

namespace niso_test {

class NginxServer {
 public:
  // Serves `tree` under "/server/" on both hosts. Throws std::runtime_error when they do not come up
  // within `limit` (the script's own messages are on standard error).
  explicit NginxServer(const std::filesystem::path& tree, std::chrono::seconds limit = std::chrono::seconds(60)) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
      ::close(out[0]);
      ::close(out[1]);
      throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
      // Its own process group, so that the script and nginx can be stopped together; and stopped
      // too when the test dies without running the destructor.
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(127);
      ::dup2(out[1], STDOUT_FILENO);
      const std::string root = tree.string();
      ::execl(NISO_SERVE_SCRIPT, NISO_SERVE_SCRIPT, "--root", root.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(pid_, pid_);
    ::close(out[1]);
    out_ = out[0];
    try {
      ReadAddresses(std::chrono::steady_clock::now() + limit);
      for (const std::string& url : {primary_, mirror_})
        if (!Accepts(Port(url))) throw std::runtime_error("scripts/serve printed " + url + " but it does not answer");
    } catch (...) {
      Stop();
      throw;
    }
  }

  ~NginxServer() { Stop(); }
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  // "http://127.0.0.1:PORT/", as the game's host settings take them.
  const std::string& primary() const { return primary_; }
  const std::string& mirror() const { return mirror_; }

  // Stops the script as a user would, with SIGTERM. False when it left a process of its group behind
  // (those are then killed) or had to be killed itself. Later calls do nothing and return true.
  bool Stop() {
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    if (pid_ <= 0) return true;
    const pid_t group = pid_;
    pid_ = -1;
    ::kill(group, SIGTERM);
    bool clean = false;
    for (int i = 0; i < 200 && !clean; ++i) {
      if (::waitpid(group, nullptr, WNOHANG) == group)
        clean = true;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!clean) {
      ::kill(group, SIGKILL);
      ::waitpid(group, nullptr, 0);
    }
    if (::kill(-group, 0) == 0) {
      ::kill(-group, SIGKILL);
      clean = false;
    }
    return clean;
  }

 private:
  void ReadAddresses(std::chrono::steady_clock::time_point deadline) {
    std::string pending;
    while (primary_.empty() || mirror_.empty()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) throw std::runtime_error("scripts/serve did not print both addresses in time");
      pollfd fd{out_, POLLIN, 0};
      const int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw std::runtime_error("scripts/serve ended before printing both addresses");
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        const std::string line = pending.substr(0, end);
        if (line.rfind("primary ", 0) == 0) primary_ = line.substr(8);
        if (line.rfind("mirror ", 0) == 0) mirror_ = line.substr(7);
      }
    }
  }

  static int Port(const std::string& url) {
    const auto colon = url.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(url.c_str() + colon + 1);
  }

  static bool Accepts(int port) {
    if (port <= 0 || port > 65535) return false;
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return connected;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string primary_, mirror_;
};

}  // namespace niso_test
