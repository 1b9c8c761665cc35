// The mail library: one SMTP session per call, bounded by the caller's time-out.
#include "mail/SendMail_Lib.h"

#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace {

HMODULE gModule = nullptr;

constexpr char kSettingsFile[] = "SendMail_Lib.ini";
constexpr char kSection[] = "Relay";
constexpr char kDefaultHost[] = "127.0.0.1";
constexpr int kDefaultPort = 25;

struct Relay {
  std::string host;
  int port = kDefaultPort;
};

// The settings file sits beside the DLL, wherever the program was started from.
Relay readRelay() {
  char path[MAX_PATH]{};
  DWORD length = GetModuleFileNameA(gModule, path, MAX_PATH);
  std::string file(path, length);
  std::string::size_type slash = file.find_last_of("\\/");
  file = (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + kSettingsFile;

  char host[256]{};
  GetPrivateProfileStringA(kSection, "Host", kDefaultHost, host, sizeof host, file.c_str());
  Relay relay;
  relay.host = host;
  relay.port =
      static_cast<int>(GetPrivateProfileIntA(kSection, "Port", kDefaultPort, file.c_str()));
  return relay;
}

class Deadline {
 public:
  explicit Deadline(uint32_t ms) : end_(GetTickCount64() + ms) {}
  // Milliseconds left, 0 once passed.
  ULONGLONG left() const {
    ULONGLONG now = GetTickCount64();
    return now >= end_ ? 0 : end_ - now;
  }

 private:
  ULONGLONG end_;
};

timeval toTimeval(ULONGLONG ms) {
  timeval tv{};
  tv.tv_sec = static_cast<long>(ms / 1000);
  tv.tv_usec = static_cast<long>((ms % 1000) * 1000);
  return tv;
}

class WinsockUse {
 public:
  WinsockUse() {
    WSADATA data;
    ok_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~WinsockUse() {
    if (ok_) WSACleanup();
  }
  WinsockUse(const WinsockUse&) = delete;
  WinsockUse& operator=(const WinsockUse&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

class Socket {
 public:
  Socket() = default;
  ~Socket() { reset(); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  void reset(SOCKET s = INVALID_SOCKET) {
    if (s_ != INVALID_SOCKET) closesocket(s_);
    s_ = s;
  }
  SOCKET get() const { return s_; }

 private:
  SOCKET s_ = INVALID_SOCKET;
};

class AddressList {
 public:
  AddressList() = default;
  ~AddressList() {
    if (list_) freeaddrinfo(list_);
  }
  AddressList(const AddressList&) = delete;
  AddressList& operator=(const AddressList&) = delete;
  addrinfo** out() { return &list_; }
  const addrinfo* get() const { return list_; }

 private:
  addrinfo* list_ = nullptr;
};

// Why the session ended without the relay's acceptance; the text goes back to the caller.
struct Failure {
  std::string text;
};

class SmtpSession {
 public:
  explicit SmtpSession(const Deadline& deadline) : deadline_(deadline) {}

  void connect(const Relay& relay) {
    std::string where = relay.host + ":" + std::to_string(relay.port);
    if (relay.port < 1 || relay.port > 65535) throw Failure{"bad relay port in settings: " + where};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    AddressList addresses;
    if (getaddrinfo(relay.host.c_str(), std::to_string(relay.port).c_str(), &hints,
                    addresses.out()) != 0)
      throw Failure{"cannot resolve relay " + where};
    for (const addrinfo* a = addresses.get(); a; a = a->ai_next) {
      if (tryConnect(a)) return;
    }
    throw Failure{"cannot reach relay " + where};
  }

  // Reads one reply (all its lines) and returns its code.
  int reply() {
    lastReply_.clear();
    for (;;) {
      std::string line = readLine();
      lastReply_ += line;
      if (line.size() < 3 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2]))
        throw Failure{"malformed reply from relay: " + line};
      // "ddd-text" continues the reply; "ddd text" or "ddd" ends it.
      if (line.size() < 4 || line[3] != '-') {
        return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
      }
      lastReply_ += "\r\n";
    }
  }

  void expect(int code, int alternative = 0) {
    int got = reply();
    if (got != code && got != alternative) throw Failure{lastReply_};
  }

  void command(const std::string& line) { sendAll(line + "\r\n"); }

  void sendAll(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      waitFor(false);
      int n = send(sock_.get(), data.data() + sent, static_cast<int>(data.size() - sent), 0);
      if (n == SOCKET_ERROR) {
        if (WSAGetLastError() == WSAEWOULDBLOCK) continue;
        throw Failure{"connection to relay lost while sending"};
      }
      sent += static_cast<std::size_t>(n);
    }
  }

  const std::string& lastReply() const { return lastReply_; }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  bool tryConnect(const addrinfo* a) {
    sock_.reset(socket(a->ai_family, a->ai_socktype, a->ai_protocol));
    if (sock_.get() == INVALID_SOCKET) return false;
    u_long nonBlocking = 1;
    if (ioctlsocket(sock_.get(), FIONBIO, &nonBlocking) != 0) return false;
    if (::connect(sock_.get(), a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0) return true;
    if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(sock_.get(), &writable);
    FD_SET(sock_.get(), &failed);
    timeval tv = toTimeval(deadline_.left());
    if (select(0, nullptr, &writable, &failed, &tv) <= 0) {
      if (deadline_.left() == 0) throw Failure{"time-out connecting to relay"};
      return false;
    }
    int error = 0;
    int size = sizeof error;
    if (getsockopt(sock_.get(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
      return false;
    return error == 0 && FD_ISSET(sock_.get(), &writable);
  }

  // Waits until the socket can be read (or written) within the session's time.
  void waitFor(bool reading) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(sock_.get(), &set);
    timeval tv = toTimeval(deadline_.left());
    int n =
        reading ? select(0, &set, nullptr, nullptr, &tv) : select(0, nullptr, &set, nullptr, &tv);
    if (n == 0) throw Failure{"time-out waiting for relay"};
    if (n < 0) throw Failure{"connection to relay lost"};
  }

  std::string readLine() {
    for (;;) {
      std::string::size_type end = buffer_.find("\r\n");
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return line;
      }
      if (buffer_.size() > 4096) throw Failure{"reply line from relay too long"};
      waitFor(true);
      char chunk[512];
      int n = recv(sock_.get(), chunk, sizeof chunk, 0);
      if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) continue;
      if (n <= 0) throw Failure{"connection closed by relay"};
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  const Deadline& deadline_;
  Socket sock_;
  std::string buffer_;
  std::string lastReply_;
};

bool holdsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string_view trimBlanks(std::string_view text) {
  std::string_view::size_type first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// RFC 5322 date in UTC, so no time-zone rules are needed.
std::string dateHeader() {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  SYSTEMTIME t;
  GetSystemTime(&t);
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02u %s %04u %02u:%02u:%02u +0000", kDays[t.wDayOfWeek % 7],
                t.wDay, kMonths[(t.wMonth + 11) % 12], t.wYear, t.wHour, t.wMinute, t.wSecond);
  return text;
}

// The DATA section up to, not including, the terminating ".": every line ends with CR LF and a
// line that starts with "." gets a second one, so the relay never sees the body end early.
std::string messageData(std::string_view sender, std::string_view recipient,
                        std::string_view subject, std::string_view body) {
  std::string data;
  data += "From: ";
  data += sender;
  data += "\r\nTo: ";
  data += recipient;
  data += "\r\nSubject: ";
  data += subject;
  data += "\r\nDate: " + dateHeader() + "\r\n\r\n";
  std::string_view::size_type pos = 0;
  while (pos < body.size()) {
    std::string_view::size_type end = body.find_first_of("\r\n", pos);
    std::string_view line = body.substr(pos, end == std::string_view::npos ? end : end - pos);
    if (!line.empty() && line[0] == '.') data += '.';
    data += line;
    data += "\r\n";
    if (end == std::string_view::npos) break;
    pos = end + ((body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n') ? 2 : 1);
  }
  return data;
}

std::string localName() {
  char name[256]{};
  if (gethostname(name, sizeof name) != 0 || name[0] == '\0') return "localhost";
  return name;
}

bool deliver(std::string& outcome, const char* sender, const char* recipient, uint32_t reserved4,
             uint32_t reserved5, const char* subject, const char* body, uint32_t reserved8,
             uint32_t timeoutMs) {
  try {
    if (!sender || !recipient || !subject || !body)
      throw Failure{"refused: a text argument is null"};
    if (reserved4 != 0 || reserved5 != 0 || reserved8 != 0)
      throw Failure{"refused: reserved arguments must be 0"};
    std::string_view from = trimBlanks(sender);
    std::string_view to = trimBlanks(recipient);
    if (holdsLineBreak(from) || holdsLineBreak(to) || holdsLineBreak(subject))
      throw Failure{"refused: an address or the subject holds a line break"};
    if (from.empty() || to.empty()) throw Failure{"refused: empty address"};

    Deadline deadline(timeoutMs);
    WinsockUse winsock;
    if (!winsock.ok()) throw Failure{"Winsock is not available"};
    SmtpSession smtp(deadline);
    smtp.connect(readRelay());
    smtp.expect(220);
    smtp.command("EHLO " + localName());
    smtp.expect(250);
    smtp.command("MAIL FROM:<" + std::string(from) + ">");
    smtp.expect(250);
    smtp.command("RCPT TO:<" + std::string(to) + ">");
    smtp.expect(250, 251);
    smtp.command("DATA");
    smtp.expect(354);
    smtp.sendAll(messageData(from, to, subject, body) + ".\r\n");
    smtp.expect(250);
    outcome = smtp.lastReply();
    // The message is with the relay now; the good-bye only closes the session politely.
    try {
      smtp.command("QUIT");
      smtp.reply();
    } catch (const Failure&) {
    }
    return true;
  } catch (const Failure& failure) {
    outcome = failure.text;
  } catch (const std::exception& e) {
    outcome = std::string("internal failure: ") + e.what();
  } catch (...) {
    outcome = "internal failure";
  }
  return false;
}

char* copyText(const std::string& text) {
  char* copy = new (std::nothrow) char[text.size() + 1];
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

extern "C" int32_t __stdcall SendMail(char** reply, const char* sender, const char* recipient,
                                      uint32_t reserved4, uint32_t reserved5, const char* subject,
                                      const char* body, uint32_t reserved8, uint32_t timeoutMs) {
  std::string outcome;
  bool delivered = deliver(outcome, sender, recipient, reserved4, reserved5, subject, body,
                           reserved8, timeoutMs);
  if (reply) *reply = copyText(outcome);
  return delivered ? 1 : 0;
}

extern "C" void __stdcall SendMail_FreeText(char* text) {
  delete[] text;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gModule = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
