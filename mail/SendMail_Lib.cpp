// The mail library: one SMTP session per call, bounded in time by its settings file.
#include "platform/MailLibrary.h"

#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include "mail/RelaySettings.h"
#include "platform/CodePage.h"
#include "platform/Handles.h"
#include "platform/SystemText.h"
#include "platform/portable/Paths.h"
#include "platform/portable/Text.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

HMODULE thisLibrary = nullptr;

constexpr char kSettingsFile[] = "SendMail_Lib.ini";
constexpr wchar_t kSection[] = L"Relay";
// The longest reply line taken, and how much of a reply is kept for the caller's text.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kMaxReplyText = 2048;
// Good-bye after delivery: the message is with the relay, so its answer is not waited for long.
constexpr std::uint32_t kQuitWaitMs = 2000;

using Relay = mail::RelaySettings;

struct Failure {
  std::string text;
};

// One key's text from the settings file, "" when the file or the key is missing. It is taken
// whole, however long: a cut text could read as another value. The file is named in UTF-16, so
// that the library finds it in a folder of any name; the text comes back in the code page, and
// one that the code page cannot hold is refused, never passed on with a stand-in character.
std::string profileText(const std::wstring& file, const char* key) {
  const std::wstring wideKey = platform::wideFromCodePage(key);
  const std::wstring text = platform::textOfGrowingBuffer<wchar_t>(
      [&](wchar_t* buffer, DWORD size) {
        // A text cut to fit comes back as the buffer's size less one: ask again with more.
        const DWORD length =
            GetPrivateProfileStringW(kSection, wideKey.c_str(), L"", buffer, size, file.c_str());
        return length + 1 >= size ? size : length;
      },
      platform::WhenCutShort::returnsBufferSize);
  const std::optional<std::string> inCodePage = platform::codePageFromWide(text);
  if (!inCodePage) {
    throw Failure{std::string("the ") + key + " of " + kSettingsFile +
                  " holds characters that this system's code page lacks"};
  }
  return *inCodePage;
}

// The settings file sits beside the DLL, wherever the program was started from, however long
// the DLL's path and whatever its folders' names.
Relay readRelay() {
  const std::wstring file = platform::pathBeside(platform::modulePath(thisLibrary),
                                                 platform::widenedAscii(kSettingsFile));
  return mail::relaySettingsFrom([&](const char* key) { return profileText(file, key); });
}

// A point in time that the session must not pass.
class Deadline {
 public:
  explicit Deadline(std::uint32_t ms) : end_(GetTickCount64() + ms) {}
  // Milliseconds left, 0 once passed.
  ULONGLONG left() const {
    ULONGLONG now = GetTickCount64();
    return now >= end_ ? 0 : end_ - now;
  }
  // The earlier of this deadline and `ms` from now.
  Deadline within(std::uint32_t ms) const {
    Deadline step(ms);
    if (end_ < step.end_) step.end_ = end_;
    return step;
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

namespace handle_traits {
struct Socket {
  using Handle = SOCKET;
  static Handle invalid() { return INVALID_SOCKET; }
  static void close(Handle s) { ::closesocket(s); }
};
// freeaddrinfo is WSAAPI, so the traits call it through a plain function.
inline void freeAddresses(addrinfo* list) {
  ::freeaddrinfo(list);
}
}  // namespace handle_traits
using Socket = platform::UniqueHandle<handle_traits::Socket>;
using AddressList = platform::UniqueHandle<
    platform::handle_traits::NullIsNone<addrinfo*, handle_traits::freeAddresses>>;

// Why the session ended without the relay's acceptance; the text goes back to the caller.

addrinfo relayHints(int flags) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = flags;
  return hints;
}

// A host name looked up on a thread of its own, so that a name server that does not answer
// cannot hold the caller past its deadline. Whoever of the two lets go last frees the state;
// the thread holds a reference on this DLL until it has ended.
struct NameLookup {
  std::string host;
  std::string service;
  AddressList result{};
  int error = EAI_FAIL;
  platform::UniqueKernelHandle done{};
  std::atomic<int> holders{2};

  static void release(NameLookup* lookup) {
    if (--lookup->holders != 0) return;
    delete lookup;
  }

  // Looks the host up on the calling thread; gives getaddrinfo's answer.
  int lookUp() {
    addrinfo hints = relayHints(0);
    addrinfo* list = nullptr;
    int answer = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    result.reset(list);
    return answer;
  }

  static DWORD WINAPI run(void* parameter) {
    auto* lookup = static_cast<NameLookup*>(parameter);
    {
      WinsockUse winsock;
      lookup->error = winsock.ok() ? lookup->lookUp() : EAI_FAIL;
      SetEvent(lookup->done.get());
    }
    release(lookup);
    FreeLibraryAndExitThread(thisLibrary, 0);
    return 0;
  }
};

// The relay's addresses: a numeric address at once, a name within the deadline.
bool resolve(const std::string& host, const std::string& service, const Deadline& deadline,
             AddressList& addresses) {
  addrinfo numeric = relayHints(AI_NUMERICHOST);
  addrinfo* list = nullptr;
  if (getaddrinfo(host.c_str(), service.c_str(), &numeric, &list) == 0) {
    addresses.reset(list);
    return true;
  }

  auto* lookup = new NameLookup{host, service};
  lookup->done.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  HMODULE self = nullptr;
  platform::UniqueKernelHandle thread;
  if (lookup->done && GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                         reinterpret_cast<LPCSTR>(&NameLookup::run), &self)) {
    // The thread's hold on this library: it gives it back as it ends.
    platform::UniqueModule hold(self);
    thread.reset(CreateThread(nullptr, 0, &NameLookup::run, lookup, 0, nullptr));
    if (thread) hold.release();
  }
  if (!thread) {
    // No thread to wait on: look it up here.
    lookup->holders = 1;
    lookup->error = lookup->lookUp();
  } else {
    thread.reset();  // the thread runs on without us
    DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(deadline.left(), INFINITE - 1));
    if (WaitForSingleObject(lookup->done.get(), wait) != WAIT_OBJECT_0) {
      NameLookup::release(lookup);
      throw Failure{"time-out looking up relay " + host};
    }
  }
  bool found = lookup->error == 0;
  if (found) addresses = std::move(lookup->result);
  NameLookup::release(lookup);
  return found;
}

// Relay text for the caller: control characters (a relay's stray CR, LF or NUL) become "?".
std::string printable(std::string_view text) {
  return platform::controlsReplaced(text.substr(0, kMaxReplyText), '?');
}

class SmtpSession {
 public:
  SmtpSession(const Relay& relay, const Deadline& session) : relay_(relay), session_(session) {}

  void connect() {
    std::string where = relay_.host + ":" + std::to_string(relay_.port);
    Deadline step = session_.within(relay_.replyTimeoutMs);
    AddressList addresses;
    if (!resolve(relay_.host, std::to_string(relay_.port), step, addresses))
      throw Failure{"cannot resolve relay " + where};
    for (const addrinfo* a = addresses.get(); a; a = a->ai_next) {
      if (tryConnect(a, step)) return;
    }
    if (step.left() == 0) throw Failure{"time-out connecting to relay " + where};
    throw Failure{"cannot reach relay " + where};
  }

  // Reads one reply (all its lines) within the reply time-out, and returns its code.
  int reply(std::uint32_t waitMs = 0) {
    Deadline step = session_.within(waitMs ? waitMs : relay_.replyTimeoutMs);
    lastReply_.clear();
    std::size_t bytes = 0;
    int code = 0;
    for (;;) {
      std::string line = readLine(step);
      bytes += line.size() + 2;
      if (bytes > relay_.maxReplyBytes) throw Failure{"reply from relay too long"};
      bool more = false;
      int lineCode = replyCode(line, more);
      if (lineCode == 0 || (code != 0 && lineCode != code))
        throw Failure{"malformed reply from relay: " + printable(line)};
      code = lineCode;
      if (lastReply_.size() < kMaxReplyText) {
        if (!lastReply_.empty()) lastReply_ += "\r\n";
        lastReply_ += printable(line);
      }
      if (!more) return code;
    }
  }

  // Reads a reply that must carry `code` (or `alternative`); any other is the failure's text.
  void expect(int code, int alternative = -1) {
    int got = reply();
    if (got != code && got != alternative) throw Failure{lastReply_};
  }

  void command(const std::string& line) { sendAll(line + "\r\n"); }

  void sendAll(const std::string& data) {
    Deadline step = session_.within(relay_.replyTimeoutMs);
    std::size_t sent = 0;
    while (sent < data.size()) {
      waitFor(false, step);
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
  // A reply line is three digits (the first 2 to 5, the second 0 to 5), then a blank, a dash
  // (more lines follow) or the line's end. Gives the code, or 0 for anything else.
  static int replyCode(const std::string& line, bool& more) {
    if (line.size() < 3) return 0;
    if (line[0] < '2' || line[0] > '5' || line[1] < '0' || line[1] > '5' || line[2] < '0' ||
        line[2] > '9')
      return 0;
    if (line.size() > 3 && line[3] != ' ' && line[3] != '-') return 0;
    more = line.size() > 3 && line[3] == '-';
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  }

  bool tryConnect(const addrinfo* a, const Deadline& step) {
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
    timeval tv = toTimeval(step.left());
    if (select(0, nullptr, &writable, &failed, &tv) <= 0) return false;
    int error = 0;
    int size = sizeof error;
    if (getsockopt(sock_.get(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
      return false;
    return error == 0 && FD_ISSET(sock_.get(), &writable);
  }

  // Waits until the socket can be read (or written) before `step`; once it has passed, nothing
  // more is read or written, however much the relay still has to say.
  void waitFor(bool reading, const Deadline& step) {
    ULONGLONG left = step.left();
    if (left == 0) throw Failure{"time-out waiting for relay"};
    fd_set set;
    FD_ZERO(&set);
    FD_SET(sock_.get(), &set);
    timeval tv = toTimeval(left);
    int n =
        reading ? select(0, &set, nullptr, nullptr, &tv) : select(0, nullptr, &set, nullptr, &tv);
    if (n == 0) throw Failure{"time-out waiting for relay"};
    if (n < 0) throw Failure{"connection to relay lost"};
  }

  std::string readLine(const Deadline& step) {
    for (;;) {
      std::string::size_type end = buffer_.find("\r\n");
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        if (line.size() > kMaxLineBytes) throw Failure{"reply line from relay too long"};
        return line;
      }
      if (buffer_.size() > kMaxLineBytes) throw Failure{"reply line from relay too long"};
      waitFor(true, step);
      char chunk[4096];
      int n = recv(sock_.get(), chunk, sizeof chunk, 0);
      if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) continue;
      if (n <= 0) throw Failure{"connection closed by relay"};
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  const Relay& relay_;
  const Deadline& session_;
  Socket sock_;
  std::string buffer_;
  std::string lastReply_;
};

bool holdsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// An address goes between "<" and ">" in the envelope: a blank, a control character or an angle
// bracket inside it would end it early or add parameters to the command.
bool unfitAddress(std::string_view address) {
  for (char c : address)
    if (c == ' ' || platform::isControl(c) || c == '<' || c == '>') return true;
  return false;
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

// The callers' texts are in the process's ANSI code page; this is its name as mail readers know
// it. A code page without a usual name is taken for the Western one.
const char* charsetName(UINT codePage) {
  switch (codePage) {
    case 874:
      return "windows-874";
    case 932:
      return "Shift_JIS";
    case 936:
      return "GBK";
    case 949:
      return "EUC-KR";
    case 950:
      return "Big5";
    case 1250:
      return "windows-1250";
    case 1251:
      return "windows-1251";
    case 1253:
      return "windows-1253";
    case 1254:
      return "windows-1254";
    case 1255:
      return "windows-1255";
    case 1256:
      return "windows-1256";
    case 1257:
      return "windows-1257";
    case 1258:
      return "windows-1258";
    case 65001:
      return "UTF-8";
    default:
      return "windows-1252";
  }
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
  data += "\r\nDate: " + dateHeader() + "\r\n";
  // The body holds 8-bit characters (the degree sign): say which ones, and that they are sent
  // as they are.
  data += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=";
  data += charsetName(GetACP());
  data += "\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
  for (const std::string& line : platform::splitLines(body)) {
    if (!line.empty() && line[0] == '.') data += '.';
    data += line;
    data += "\r\n";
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
    std::string_view from = platform::trimBlanksAndTabs(sender);
    std::string_view to = platform::trimBlanksAndTabs(recipient);
    if (holdsLineBreak(from) || holdsLineBreak(to) || holdsLineBreak(subject))
      throw Failure{"refused: an address or the subject holds a line break"};
    if (from.empty() || to.empty()) throw Failure{"refused: empty address"};
    if (unfitAddress(from) || unfitAddress(to))
      throw Failure{"refused: an address holds a blank, a control character, \"<\" or \">\""};

    Relay relay = readRelay();
    // The caller's time is a floor: the settings file may allow the session more, never less.
    Deadline session(std::max(timeoutMs, relay.sessionTimeoutMs));
    WinsockUse winsock;
    if (!winsock.ok()) throw Failure{"Winsock is not available"};
    SmtpSession smtp(relay, session);
    smtp.connect();
    smtp.expect(220);
    std::string name = localName();
    smtp.command("EHLO " + name);
    int greeted = smtp.reply();
    if (greeted / 100 == 5) {
      // A relay that knows no extensions refuses EHLO; it still takes the plain greeting.
      smtp.command("HELO " + name);
      smtp.expect(250);
    } else if (greeted != 250) {
      throw Failure{smtp.lastReply()};
    }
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
      smtp.reply(kQuitWaitMs);
    } catch (const Failure&) {
    }
    return true;
  } catch (const Failure& failure) {
    outcome = failure.text;
  } catch (const std::bad_alloc&) {
    outcome = "not enough memory to send the message";
  } catch (...) {
    // Nothing here raises anything else; whatever it was, its type's name would tell the user
    // nothing.
    outcome = "an unexpected fault stopped the mail library";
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
    thisLibrary = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
