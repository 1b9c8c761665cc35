// The real mail library, bound through the import table, delivering to an SMTP sink that this
// test runs on 127.0.0.1; the library finds the sink's port in its settings file beside it.
#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "mail/SendMail_Lib.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// What the sink answers; keys are the command words, "." is the end of the message data.
struct SinkScript {
  std::string greeting = "220 sink ready";
  std::map<std::string, std::string> replies = {
      {"EHLO", "250-sink greets you\r\n250-8BITMIME\r\n250 SIZE 100000"},
      {"MAIL", "250 sender ok"},
      {"RCPT", "250 recipient ok"},
      {"DATA", "354 go ahead"},
      {".", "250 queued as 1"},
      {"QUIT", "221 bye"},
  };
  bool silent = false;  // accepts and never says a word
};

// A one-thread SMTP server: serves connections one after the other until finish().
class SmtpSink {
 public:
  explicit SmtpSink(SinkScript script) : script_(std::move(script)) {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "sink cannot listen: " << WSAGetLastError();
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~SmtpSink() { finish(); }

  int port() const { return port_; }

  // Stops the sink; its record is complete afterwards.
  void finish() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
    closesocket(listener_);
  }

  int connections = 0;
  std::vector<std::string> commands;  // every line received outside the message data
  std::string data;                   // the message data as received, up to its final ".\r\n"

 private:
  void serve() {
    while (!stop_) {
      fd_set set;
      FD_ZERO(&set);
      FD_SET(listener_, &set);
      timeval tv{0, 20000};
      if (select(0, &set, nullptr, nullptr, &tv) != 1) continue;
      SOCKET client = accept(listener_, nullptr, nullptr);
      if (client == INVALID_SOCKET) continue;
      ++connections;
      session(client);
      closesocket(client);
    }
  }

  void session(SOCKET client) {
    std::string buffer;
    if (script_.silent) {
      while (receive(client, buffer)) {
      }
      return;
    }
    say(client, script_.greeting);
    if (script_.greeting[0] != '2') return;
    for (;;) {
      std::string::size_type end;
      while ((end = buffer.find("\r\n")) == std::string::npos) {
        if (!receive(client, buffer)) return;
      }
      std::string line = buffer.substr(0, end);
      buffer.erase(0, end + 2);
      commands.push_back(line);
      std::string verb = line.substr(0, 4);
      std::string reply = script_.replies.count(verb) ? script_.replies[verb] : "500 unknown";
      say(client, reply);
      if (verb == "QUIT" || reply[0] == '5') {
        if (verb == "QUIT") return;
        continue;
      }
      if (verb == "DATA") {
        while ((end = buffer.find("\r\n.\r\n")) == std::string::npos) {
          if (!receive(client, buffer)) return;
        }
        data = buffer.substr(0, end + 5);
        buffer.erase(0, end + 5);
        say(client, script_.replies["."]);
      }
    }
  }

  static bool receive(SOCKET client, std::string& buffer) {
    char chunk[1024];
    int n = recv(client, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  static void say(SOCKET client, const std::string& reply) {
    std::string line = reply + "\r\n";
    send(client, line.data(), static_cast<int>(line.size()), 0);
  }

  SinkScript script_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The settings file of the SendMail_Lib.dll this program loaded.
std::string settingsFile() {
  char path[MAX_PATH]{};
  GetModuleFileNameA(GetModuleHandleA("SendMail_Lib.dll"), path, MAX_PATH);
  std::string file = path;
  return file.substr(0, file.find_last_of('\\') + 1) + "SendMail_Lib.ini";
}

void pointRelayAt(int port) {
  std::string file = settingsFile();
  WritePrivateProfileStringA("Relay", "Host", "127.0.0.1", file.c_str());
  WritePrivateProfileStringA("Relay", "Port", std::to_string(port).c_str(), file.c_str());
}

// A port on 127.0.0.1 that nobody listens on.
int closedPort() {
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  closesocket(s);
  return ntohs(address.sin_port);
}

struct Outcome {
  int32_t result;
  std::string reply;
};

struct Message {
  const char* sender = "ombrelis-alert@ombrelis.invalid";
  const char* recipient = "ops@example.org";
  uint32_t reserved4 = 0;
  const char* subject = "Ombrelis Alert!";
  const char* body = "The current temperature is: 51";
  uint32_t timeoutMs = 1000;
};

Outcome send(const Message& mail) {
  char* reply = nullptr;
  int32_t result = SendMail(&reply, mail.sender, mail.recipient, mail.reserved4, 0, mail.subject,
                            mail.body, 0, mail.timeoutMs);
  Outcome outcome{result, reply ? reply : "(no text)"};
  SendMail_FreeText(reply);
  return outcome;
}

// Headers and body of the received data (the final ".\r\n" stays with the body).
std::map<std::string, std::string> headers(const std::string& data, std::string* body) {
  std::map<std::string, std::string> fields;
  std::string::size_type blank = data.find("\r\n\r\n");
  std::string head = data.substr(0, blank + 2);
  *body = blank == std::string::npos ? "" : data.substr(blank + 4);
  for (std::string::size_type pos = 0, end; (end = head.find("\r\n", pos)) != std::string::npos;
       pos = end + 2) {
    std::string line = head.substr(pos, end - pos);
    std::string::size_type colon = line.find(": ");
    fields[line.substr(0, colon)] = colon == std::string::npos ? "" : line.substr(colon + 2);
  }
  return fields;
}

class MailSmtp : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa_), 0); }
  void TearDown() override { WSACleanup(); }
  WSADATA wsa_{};
};

TEST_F(MailSmtp, DeliversEnvelopeHeadersAndBodyAsReceived) {
  SmtpSink sink({});
  pointRelayAt(sink.port());
  Message mail;
  mail.recipient = "  ops@example.org ";  // blanks as typed around the address
  mail.body =
      "The current temperature is: 51\xB0"
      "C";
  Outcome outcome = send(mail);
  sink.finish();

  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.reply, "250 queued as 1");
  EXPECT_EQ(sink.connections, 1);
  ASSERT_EQ(sink.commands.size(), 5u);
  EXPECT_THAT(sink.commands[0], StartsWith("EHLO "));
  EXPECT_GT(sink.commands[0].size(), 5u);
  EXPECT_EQ(sink.commands[1], "MAIL FROM:<ombrelis-alert@ombrelis.invalid>");
  EXPECT_EQ(sink.commands[2], "RCPT TO:<ops@example.org>");
  EXPECT_EQ(sink.commands[3], "DATA");
  EXPECT_EQ(sink.commands[4], "QUIT");

  std::string body;
  std::map<std::string, std::string> fields = headers(sink.data, &body);
  EXPECT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields["From"], "ombrelis-alert@ombrelis.invalid");
  EXPECT_EQ(fields["To"], "ops@example.org");
  EXPECT_EQ(fields["Subject"], "Ombrelis Alert!");
  EXPECT_TRUE(std::regex_match(fields["Date"],
                               std::regex("(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-3][0-9] "
                                          "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                          "20[0-9][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] \\+0000")))
      << fields["Date"];
  EXPECT_EQ(body,
            "The current temperature is: 51\xB0"
            "C\r\n.\r\n");
}

TEST_F(MailSmtp, BodyLinesEndWithCrLfAndLeadingDotsAreDoubled) {
  struct Case {
    const char* body;
    const char* received;  // the body part of the data, final ".\r\n" included
  } cases[] = {
      {".hidden\nlast", "..hidden\r\nlast\r\n.\r\n"},
      {"a\r\n.\r\nb", "a\r\n..\r\nb\r\n.\r\n"},  // a lone dot must not end the message early
      {"one\rtwo\n\nthree\r\n", "one\r\ntwo\r\n\r\nthree\r\n.\r\n"},
      {"..x", "...x\r\n.\r\n"},
      {"", ".\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    SmtpSink sink({});
    pointRelayAt(sink.port());
    Message mail;
    mail.body = c.body;
    Outcome outcome = send(mail);
    sink.finish();
    EXPECT_EQ(outcome.result, 1);
    std::string body;
    headers(sink.data, &body);
    EXPECT_EQ(body, c.received);
  }
}

TEST_F(MailSmtp, RelayThatRefusesGivesFailureWithItsReply) {
  struct Case {
    const char* step;  // "greeting", a command word, or "." for the end of the data
    const char* refusal;
    std::vector<std::string> commandWords;  // what the relay was sent
  } cases[] = {
      {"greeting", "554 no service here", {}},
      {"EHLO", "502 not today", {"EHLO"}},
      {"MAIL", "550 sender rejected", {"EHLO", "MAIL"}},
      {"RCPT", "550 no such user", {"EHLO", "MAIL", "RCPT"}},
      {"DATA", "554 no data accepted", {"EHLO", "MAIL", "RCPT", "DATA"}},
      {".", "552 message too big", {"EHLO", "MAIL", "RCPT", "DATA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    SinkScript script;
    if (std::string(c.step) == "greeting")
      script.greeting = c.refusal;
    else
      script.replies[c.step] = c.refusal;
    SmtpSink sink(script);
    pointRelayAt(sink.port());
    Outcome outcome = send(Message{});
    sink.finish();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.reply, c.refusal);
    std::vector<std::string> words;
    for (const std::string& line : sink.commands) words.push_back(line.substr(0, 4));
    EXPECT_EQ(words, c.commandWords);
  }
}

TEST_F(MailSmtp, NoRelayListeningGivesFailure) {
  int port = closedPort();
  pointRelayAt(port);
  Outcome outcome = send(Message{});
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.reply, "cannot reach relay 127.0.0.1:" + std::to_string(port));
}

TEST_F(MailSmtp, SilentRelayGivesFailureAfterTheTimeOut) {
  SinkScript script;
  script.silent = true;
  SmtpSink sink(script);
  pointRelayAt(sink.port());
  auto start = std::chrono::steady_clock::now();
  Outcome outcome = send(Message{});
  auto waited = std::chrono::steady_clock::now() - start;
  sink.finish();
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.reply, "time-out waiting for relay");
  EXPECT_EQ(sink.connections, 1);
  // Only shows that the call comes back at all; the time-out is 1 s.
  EXPECT_LT(waited, std::chrono::seconds(30));
}

TEST_F(MailSmtp, RefusedArgumentsSendNothing) {
  struct Case {
    const char* what;
    Message mail;
  } cases[] = {
      {"CR in recipient", {.recipient = "ops@example.org\rRCPT TO:<x@example.org>"}},
      {"LF in recipient", {.recipient = "ops@example.org\nRCPT TO:<x@example.org>"}},
      {"CR LF in subject", {.subject = "Ombrelis Alert!\r\nBcc: x@example.org"}},
      {"LF in sender", {.sender = "a@example.org\n"}},
      {"blank recipient", {.recipient = "   "}},
      {"reserved argument not 0", {.reserved4 = 1}},
      {"null body", {.body = nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpSink sink({});
    pointRelayAt(sink.port());
    Outcome outcome = send(c.mail);
    sink.finish();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.reply, StartsWith("refused: "));
    EXPECT_EQ(sink.connections, 0);
  }
}

// The program's binding: plain names from SendMail_Lib.dll through the import table.
TEST(MailBinding, ImportsPlainNamesFromSendMailLib) {
  auto base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  std::vector<std::string> names;
  for (auto d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
       d->Name; ++d) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), "SendMail_Lib.dll") != 0) continue;
    for (auto t = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
         t->u1.AddressOfData; ++t) {
      ASSERT_FALSE(IMAGE_SNAP_BY_ORDINAL(t->u1.Ordinal)) << "imported by ordinal";
      names.push_back(
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + t->u1.AddressOfData)->Name);
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ElementsAre("SendMail", "SendMail_FreeText"));
}

}  // namespace
