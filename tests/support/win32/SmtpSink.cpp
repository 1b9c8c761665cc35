/*
 * Runs the SMTP sink. The constructor opens a loopback listener on a port the system picks and
 * starts one thread that accepts connections one after the other. session() plays out each
 * connection in the scripted manner, and its record is appended to sessions after the socket is
 * closed. finish() sets the stop flag, joins the thread and only then closes the listener, so
 * serve() never selects on a closed socket. All waits use short select timeouts checked against a
 * per-session deadline.
 */
#include "SmtpSink.h"

#include <windows.h>

#include <stdexcept>

namespace {

constexpr ULONGLONG kSessionLimitMs = 20000;

// The sink's own bound on one session.
class Limit {
 public:
  Limit() : end_(GetTickCount64() + kSessionLimitMs) {}
  bool passed() const { return GetTickCount64() >= end_; }

 private:
  ULONGLONG end_;
};

// Waits in short steps until the socket can be read or written, or the limit passes.
bool WaitFor(SOCKET client, bool reading, const Limit& limit) {
  while (!limit.passed()) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(client, &set);
    timeval tv{0, 50000};
    int n =
        reading ? select(0, &set, nullptr, nullptr, &tv) : select(0, nullptr, &set, nullptr, &tv);
    // select gives 0 on the 50 ms timeout, so the loop goes on; a ready socket gives 1 (true), and
    // SOCKET_ERROR gives -1, which returns false at once.
    if (n != 0) return n > 0;
  }
  return false;
}

}  // namespace

SmtpSink::SmtpSink(SmtpScript script) : script_(std::move(script)) {
  WSAStartup(MAKEWORD(2, 2), &wsa_);
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays 0 from the zero-initialised address, so bind takes any free port, and
  // getsockname reads the chosen one back into address.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    int error = WSAGetLastError();
    closesocket(listener_);
    // The constructor throws here, so the destructor will not run; the listener and Winsock must
    // be released before the throw.
    WSACleanup();
    throw std::runtime_error("the SMTP sink cannot listen: " + std::to_string(error));
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

SmtpSink::~SmtpSink() {
  // finish() runs before WSACleanup so the thread never uses sockets after Winsock is shut down.
  finish();
  WSACleanup();
}

void SmtpSink::finish() {
  // A second call returns here, since the thread is no longer joinable; this includes the
  // destructor's call after an explicit finish().
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
  closesocket(listener_);
}

void SmtpSink::serve() {
  while (!stop_) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listener_, &set);
    timeval tv{0, 20000};
    // The 20 ms timeout lets the loop notice stop_ quickly between sessions; a session in progress
    // still runs until it ends or reaches its own 20 s limit.
    if (select(0, &set, nullptr, nullptr, &tv) != 1) continue;
    SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    Session record = session(client);
    closesocket(client);
    sessions.push_back(std::move(record));
  }
}

SmtpSink::Session SmtpSink::session(SOCKET client) {
  Session record;
  // One Limit covers the whole session, so all sends and receives share a single 20 s deadline
  // rather than 20 s each.
  Limit limit;
  // Each gives false once the client has gone (noted) or the limit has passed.
  auto say = [&](const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
      if (!WaitFor(client, false, limit)) return false;
      // send may take only part of the text; the loop goes on with the rest, and each piece waits
      // for writability under the same limit.
      int n = send(client, text.data() + sent, static_cast<int>(text.size() - sent), 0);
      if (n <= 0) {
        record.clientHungUp = true;
        return false;
      }
      sent += static_cast<std::size_t>(n);
      record.bytesSent += static_cast<std::uint64_t>(n);
    }
    return true;
  };
  std::string buffer;
  auto receive = [&] {
    if (!WaitFor(client, true, limit)) return false;
    char chunk[4096];
    int n = recv(client, chunk, sizeof chunk, 0);
    if (n <= 0) {
      record.clientHungUp = true;
      return false;
    }
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  };

  switch (script_.manner) {
    case SmtpScript::Manner::Silent:
      while (receive()) {
      }
      return record;
    case SmtpScript::Manner::EndlessLines: {
      std::string lines;
      // None of these lines starts with "220 ", so the reply never completes; the 64-line block is
      // sent again until the client stops reading, hangs up or the limit passes.
      for (int i = 0; i < 64; ++i) lines += "220-sink still talking, and talking, and talking\r\n";
      while (say(lines)) {
      }
      return record;
    }
    case SmtpScript::Manner::EndlessLine:
      if (!say("220 ")) return record;
      // After "220 " no line break is ever sent, so the reply line keeps growing by 4096 bytes per
      // send.
      while (say(std::string(4096, 'x'))) {
      }
      return record;
    case SmtpScript::Manner::Answers:
      break;
  }

  if (script_.greetingDelayMs > 0) Sleep(static_cast<DWORD>(script_.greetingDelayMs));
  // The greeting is sent even when it refuses; only after it has been said does a first character
  // other than '2' end the session.
  if (!say(script_.greeting + "\r\n") || script_.greeting[0] != '2') return record;
  for (;;) {
    std::string::size_type end;
    // One recv may bring several lines, so more is read only when the buffer holds no complete
    // line.
    while ((end = buffer.find("\r\n")) == std::string::npos) {
      if (!receive()) return record;
    }
    std::string line = buffer.substr(0, end);
    buffer.erase(0, end + 2);
    record.commands.push_back(line);
    // E.g. "MAIL FROM:<a@b>" gives "MAIL"; a line shorter than four characters is used whole.
    std::string verb = line.substr(0, 4);
    auto reply = script_.replies.find(verb);
    std::string answer = reply == script_.replies.end() ? "500 unknown" : reply->second;
    if (!say(answer + "\r\n")) return record;
    if (verb == "QUIT") return record;
    // Only a 3xx answer to DATA switches to reading message data; after e.g. "554", the next line
    // is read as a command.
    if (verb == "DATA" && answer[0] == '3') {
      while ((end = buffer.find("\r\n.\r\n")) == std::string::npos) {
        if (!receive()) return record;
      }
      // The recorded data keeps its terminating "\r\n.\r\n", which SmtpBodyOf strips.
      record.data = buffer.substr(0, end + 5);
      buffer.erase(0, end + 5);
      // operator[] adds an empty reply when the script has no "." key, and then the sink answers
      // with a bare line break.
      if (!say(script_.replies["."] + "\r\n")) return record;
    }
  }
}

std::string SmtpBodyOf(const std::string& data) {
  // E.g. "Subject: x\r\n\r\nhello\r\n.\r\n" gives "hello"; data with no blank line gives "".
  const std::string::size_type blank = data.find("\r\n\r\n");
  if (blank == std::string::npos) return "";
  std::string body = data.substr(blank + 4);
  if (body.size() >= 5 && body.compare(body.size() - 5, 5, "\r\n.\r\n") == 0)
    body.resize(body.size() - 5);
  return body;
}

std::string SmtpHeaderOf(const std::string& data, const std::string& name) {
  const std::string key = name + ": ";
  std::string::size_type pos = 0;
  // Scans header lines until the first empty line. A match needs the exact case of the name
  // followed by ": "; e.g. name "Subject" on "Subject: Hi" gives "Hi". A last line without a break
  // runs to the end of the data.
  while (pos < data.size()) {
    const std::string::size_type end = data.find("\r\n", pos);
    const std::string line = data.substr(pos, end - pos);
    if (line.empty()) break;
    if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
    if (end == std::string::npos) break;
    pos = end + 2;
  }
  return "";
}
