// The real mail library, bound through the import table, delivering to the SMTP sink on
// 127.0.0.1; the library finds the sink's port and its time-outs in its settings file beside it.
#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/MailLibrary.h"
#include "win32/SmtpSink.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// The settings file of the SendMail_Lib.dll this program loaded.
std::string settingsFile() {
  char path[MAX_PATH]{};
  GetModuleFileNameA(GetModuleHandleA("SendMail_Lib.dll"), path, MAX_PATH);
  std::string file = path;
  return file.substr(0, file.find_last_of('\\') + 1) + "SendMail_Lib.ini";
}

// What the tests write into the library's settings file; a key left empty is removed, so the
// library's default holds. The short time-outs keep the suite quick; the defaults are what
// the settings file and the read-me document.
struct RelaySettings {
  std::string host = "127.0.0.1";
  std::optional<int> replyTimeoutMs = 2000;
  std::optional<int> sessionTimeoutMs = 4000;
  std::optional<int> maxReplyBytes = std::nullopt;
};

void pointRelayAt(int port, const RelaySettings& settings = {}) {
  std::string file = settingsFile();
  auto write = [&](const char* key, const std::optional<std::string>& value) {
    WritePrivateProfileStringA("Relay", key, value ? value->c_str() : nullptr, file.c_str());
  };
  auto number = [](std::optional<int> value) {
    return value ? std::optional<std::string>(std::to_string(*value)) : std::nullopt;
  };
  write("Host", settings.host);
  write("Port", std::to_string(port));
  write("ReplyTimeoutMs", number(settings.replyTimeoutMs));
  write("SessionTimeoutMs", number(settings.sessionTimeoutMs));
  write("MaxReplyBytes", number(settings.maxReplyBytes));
}

// Writes one key of the library's settings file as it stands, whatever it holds.
void setRelayKey(const char* key, const char* text) {
  WritePrivateProfileStringA("Relay", key, text, settingsFile().c_str());
}

// The command words a session received, in order.
std::vector<std::string> commandWords(const SmtpSink::Session& session) {
  std::vector<std::string> words;
  for (const std::string& line : session.commands) words.push_back(line.substr(0, 4));
  return words;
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

constexpr char kUnfitAddress[] =
    "refused: an address holds a blank, a control character, \"<\" or \">\"";

class MailSmtp : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa_), 0); }
  void TearDown() override { WSACleanup(); }
  WSADATA wsa_{};
};

TEST_F(MailSmtp, DeliversEnvelopeHeadersAndBodyAsReceived) {
  SmtpSink sink;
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
  ASSERT_EQ(sink.sessions.size(), 1u);
  const std::vector<std::string>& commands = sink.sessions[0].commands;
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_THAT(commands[0], StartsWith("EHLO "));
  EXPECT_GT(commands[0].size(), 5u);
  EXPECT_EQ(commands[1], "MAIL FROM:<ombrelis-alert@ombrelis.invalid>");
  EXPECT_EQ(commands[2], "RCPT TO:<ops@example.org>");
  EXPECT_EQ(commands[3], "DATA");
  EXPECT_EQ(commands[4], "QUIT");

  // The data byte for byte; only the date is the sending moment's.
  const std::string& data = sink.sessions[0].data;
  std::string date = SmtpHeaderOf(data, "Date");
  EXPECT_TRUE(
      std::regex_match(date, std::regex("(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-3][0-9] "
                                        "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                        "20[0-9][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] \\+0000")))
      << date;
  ASSERT_EQ(GetACP(), 1252u) << "the suite runs with the Western code page";
  EXPECT_EQ(data,
            "From: ombrelis-alert@ombrelis.invalid\r\n"
            "To: ops@example.org\r\n"
            "Subject: Ombrelis Alert!\r\n"
            "Date: " +
                date +
                "\r\n"
                "MIME-Version: 1.0\r\n"
                "Content-Type: text/plain; charset=windows-1252\r\n"
                "Content-Transfer-Encoding: 8bit\r\n"
                "\r\n"
                "The current temperature is: 51\xB0"
                "C\r\n"
                ".\r\n");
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
    SmtpSink sink;
    pointRelayAt(sink.port());
    Message mail;
    mail.body = c.body;
    Outcome outcome = send(mail);
    sink.finish();
    EXPECT_EQ(outcome.result, 1);
    ASSERT_EQ(sink.sessions.size(), 1u);
    std::string body;
    headers(sink.sessions[0].data, &body);
    EXPECT_EQ(body, c.received);
  }
}

// Relays that take their time, or greet in other ways, still get the mail.
TEST_F(MailSmtp, DeliversThroughSlowAndPlainRelays) {
  struct Case {
    const char* what;
    SmtpScript script;
    RelaySettings settings;
    std::uint32_t timeoutMs;  // argument 9
    std::vector<std::string> commandWords;
  } cases[] = {
      {"greeting after 3 s, the default time-outs",
       {.greetingDelayMs = 3000},
       {.replyTimeoutMs = std::nullopt, .sessionTimeoutMs = std::nullopt},
       1000,
       {"EHLO", "MAIL", "RCPT", "DATA", "QUIT"}},
      {"EHLO refused, HELO taken",
       {.replies = {{"EHLO", "502 command not implemented"},
                    {"HELO", "250 plain greeting"},
                    {"MAIL", "250 ok"},
                    {"RCPT", "251 forwarded"},
                    {"DATA", "354 go ahead"},
                    {".", "250 queued as 1"},
                    {"QUIT", "221 bye"}}},
       {},
       1000,
       {"EHLO", "HELO", "MAIL", "RCPT", "DATA", "QUIT"}},
      {"greeting of the code alone",
       {.greeting = "220"},
       {},
       1000,
       {"EHLO", "MAIL", "RCPT", "DATA", "QUIT"}},
      {"relay found by name",
       {},
       {.host = "localhost"},
       1000,
       {"EHLO", "MAIL", "RCPT", "DATA", "QUIT"}},
      // The caller's time is a floor under the settings file's session time.
      {"caller grants more than the settings file",
       {.greetingDelayMs = 600},
       {.sessionTimeoutMs = 100},
       3000,
       {"EHLO", "MAIL", "RCPT", "DATA", "QUIT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpSink sink(c.script);
    pointRelayAt(sink.port(), c.settings);
    Message mail;
    mail.timeoutMs = c.timeoutMs;
    Outcome outcome = send(mail);
    sink.finish();
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.reply, "250 queued as 1");
    ASSERT_EQ(sink.sessions.size(), 1u);
    EXPECT_EQ(commandWords(sink.sessions[0]), c.commandWords);
    EXPECT_EQ(SmtpBodyOf(sink.sessions[0].data), mail.body);
  }
}

TEST_F(MailSmtp, RelayThatRefusesGivesFailureWithItsReply) {
  struct Case {
    const char* step;  // "greeting", a command word, or "." for the end of the data
    const char* refusal;
    std::vector<std::string> commandWords;  // what the relay was sent
    const char* shown = nullptr;            // the failure's text when not the refusal itself
  } cases[] = {
      {"greeting", "554 no service here", {}},
      {"EHLO", "421 closing down", {"EHLO"}},       // not a refusal of EHLO itself: no HELO
      {"HELO", "502 not today", {"EHLO", "HELO"}},  // EHLO refused as well, below
      {"MAIL", "550 sender rejected", {"EHLO", "MAIL"}},
      {"RCPT", "550 no such user", {"EHLO", "MAIL", "RCPT"}},
      {"DATA", "554 no data accepted", {"EHLO", "MAIL", "RCPT", "DATA"}},
      {".", "552 message too big", {"EHLO", "MAIL", "RCPT", "DATA"}},
      // The relay's text comes back with control characters and DEL as "?".
      {"RCPT", "550 no\x7Fsuch\tuser\xB0", {"EHLO", "MAIL", "RCPT"}, "550 no?such?user\xB0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    SmtpScript script;
    if (std::string(c.step) == "greeting")
      script.greeting = c.refusal;
    else
      script.replies[c.step] = c.refusal;
    if (std::string(c.step) == "HELO") script.replies["EHLO"] = "500 unknown command";
    SmtpSink sink(script);
    pointRelayAt(sink.port());
    Outcome outcome = send(Message{});
    sink.finish();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.reply, c.shown ? c.shown : c.refusal);
    ASSERT_EQ(sink.sessions.size(), 1u);
    EXPECT_EQ(commandWords(sink.sessions[0]), c.commandWords);
  }
}

// A reply code is three digits, the first 2 to 5 and the second 0 to 5, then a blank, a dash or
// the line's end. The failure's text shows control characters and DEL as "?", other bytes as
// they came.
TEST_F(MailSmtp, MalformedReplyCodesGiveFailure) {
  struct Case {
    const char* step;
    const char* reply;
    const char* shown;  // the line as the failure's text gives it
  } cases[] = {
      {"greeting", "000 ready", "000 ready"},
      {"greeting", "120 ready", "120 ready"},
      {"greeting", "600 ready", "600 ready"},
      {"greeting", "920 ready", "920 ready"},
      {"greeting", "260 ready", "260 ready"},
      {"greeting", "290 ready", "290 ready"},
      {"greeting", "22a ready", "22a ready"},
      {"greeting", "2500 ready", "2500 ready"},
      {"greeting", "25", "25"},
      {"greeting", "abc", "abc"},
      {"greeting", "220ready", "220ready"},
      {"greeting", "220\x7Fready", "220?ready"},
      {"EHLO", "250-sink\r\n251 another code", "251 another code"},
      {"EHLO", "250-sink\r\n260 another code", "260 another code"},
      {"MAIL", "650 sender ok", "650 sender ok"},
      {"RCPT", "265 recipient ok", "265 recipient ok"},
      {".", "000 queued", "000 queued"},
      {".", "2500 queued", "2500 queued"},
      {".", "250\x01queued", "250?queued"},
      {".", "250\x7Fqueued", "250?queued"},
      {".", "250~queued", "250~queued"},
      {".", "250\x80queued", "250\x80queued"},
      {".", "250\xB0\x7F\x1F\x20", "250\xB0?? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + ": " + c.reply);
    SmtpScript script;
    if (std::string(c.step) == "greeting")
      script.greeting = c.reply;
    else
      script.replies[c.step] = c.reply;
    SmtpSink sink(script);
    pointRelayAt(sink.port());
    Outcome outcome = send(Message{});
    sink.finish();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.reply, std::string("malformed reply from relay: ") + c.shown);
  }
}

// A setting that is not a plain whole number in its range, or an empty host, takes the
// setting's default: never the nearest end of the range, nor what the text starts with. Each
// case's relay shows which value was used: the default delivers (or, for the reply bound and
// the port, fails in its own way), the value the text would give otherwise does not.
TEST_F(MailSmtp, UnfitSettingsTakeTheirDefaults) {
  // Greets after 300 ms: within the default time-outs, not within the 100 ms of the range's
  // lower end (nor the caller's, when argument 9 is 100).
  const SmtpScript greetsLate{.greetingDelayMs = 300};
  // Answers EHLO with more than 512 bytes, the smallest reply bound, and less than the default.
  SmtpScript longGreeting;
  longGreeting.replies["EHLO"] =
      "250-sink greets you\r\n250-" + std::string(600, 'x') + "\r\n250 SIZE 100000";
  // Talks on: the default bound ends the reply long before the reply time-out.
  const SmtpScript talksOn{.manner = SmtpScript::Manner::EndlessLines};
  const RelaySettings defaultReply{.replyTimeoutMs = {}};
  const RelaySettings defaultSession{.sessionTimeoutMs = {}};
  // Port: the failure names the address and port tried. 192.0.2.1 is an address for examples
  // that no network routes, so no relay on port 25 is ever reached.
  const RelaySettings unreachable{.host = "192.0.2.1", .replyTimeoutMs = 300};
  const char* const kPort25 = "(time-out connecting to|cannot reach) relay 192\\.0\\.2\\.1:25";
  const char* const kTooLong = "reply from relay too long";
  constexpr char kDelivered[] = "250 queued as 1";
  struct Case {
    const char* key;
    const char* text;
    SmtpScript script;
    RelaySettings settings;          // the other keys
    const char* outcome;             // the failure's text or kDelivered, as a pattern
    std::uint32_t timeoutMs = 1000;  // argument 9
  } cases[] = {
      {"ReplyTimeoutMs", "abc", greetsLate, defaultReply, kDelivered},
      {"ReplyTimeoutMs", "0", greetsLate, defaultReply, kDelivered},
      {"ReplyTimeoutMs", "99", greetsLate, defaultReply, kDelivered},
      {"ReplyTimeoutMs", "30s", greetsLate, defaultReply, kDelivered},
      {"SessionTimeoutMs", "abc", greetsLate, defaultSession, kDelivered, 100},
      {"SessionTimeoutMs", "30s", greetsLate, defaultSession, kDelivered, 100},
      {"SessionTimeoutMs", "99", greetsLate, defaultSession, kDelivered, 100},
      {"SessionTimeoutMs", "1e4", greetsLate, defaultSession, kDelivered, 100},
      {"MaxReplyBytes", "abc", longGreeting, {}, kDelivered},
      {"MaxReplyBytes", "0", longGreeting, {}, kDelivered},
      {"MaxReplyBytes", "-1", talksOn, {}, kTooLong},
      {"MaxReplyBytes", "1073741825", talksOn, {}, kTooLong},
      {"Port", "abc", {}, unreachable, kPort25},
      {"Port", "0", {}, unreachable, kPort25},
      {"Port", "65536", {}, unreachable, kPort25},
      {"Port", "-25", {}, unreachable, kPort25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    SmtpSink sink(c.script);
    pointRelayAt(sink.port(), c.settings);
    setRelayKey(c.key, c.text);
    Outcome outcome = send({.timeoutMs = c.timeoutMs});
    sink.finish();
    EXPECT_EQ(outcome.result, std::string(c.outcome) == kDelivered ? 1 : 0);
    EXPECT_TRUE(std::regex_match(outcome.reply, std::regex(c.outcome))) << outcome.reply;
  }
}

// An empty host is the default one; the failure's text names the host that was tried.
TEST_F(MailSmtp, EmptyHostTakesTheDefault) {
  for (const char* text : {"", " \t "}) {
    SCOPED_TRACE(std::string("Host=") + text);
    int port = closedPort();
    pointRelayAt(port);
    setRelayKey("Host", text);
    Outcome outcome = send(Message{});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.reply, "cannot reach relay 127.0.0.1:" + std::to_string(port));
  }
}

// A host the code page has no letters for (in a settings file written in UTF-16, the form that
// holds them) is refused in words, never looked up with stand-ins.
TEST_F(MailSmtp, HostTheCodePageCannotSpellIsRefused) {
  SmtpSink sink;
  const std::string file = settingsFile();
  const std::string before = readFileBytes(file);
  const std::wstring text = L"\uFEFF[Relay]\r\nHost=mail.\u03A9\u0434.example\r\nPort=" +
                            std::to_wstring(sink.port()) + L"\r\nReplyTimeoutMs=2000\r\n";
  writeFileBytes(
      file, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
  Outcome outcome = send(Message{});
  writeFileBytes(file, before);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.reply,
            "the Host of SendMail_Lib.ini holds characters that this system's code page lacks");
  sink.finish();
  EXPECT_TRUE(sink.sessions.empty());
}

TEST_F(MailSmtp, NoRelayListeningGivesFailure) {
  int port = closedPort();
  pointRelayAt(port);
  Outcome outcome = send(Message{});
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.reply, "cannot reach relay 127.0.0.1:" + std::to_string(port));
}

TEST_F(MailSmtp, SilentRelayGivesFailureAfterTheTimeOut) {
  SmtpSink sink({.manner = SmtpScript::Manner::Silent});
  pointRelayAt(sink.port(), {.replyTimeoutMs = 300, .sessionTimeoutMs = 1000});
  auto start = std::chrono::steady_clock::now();
  Outcome outcome = send(Message{});
  auto waited = std::chrono::steady_clock::now() - start;
  sink.finish();
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.reply, "time-out waiting for relay");
  ASSERT_EQ(sink.sessions.size(), 1u);
  EXPECT_TRUE(sink.sessions[0].clientHungUp);
  // Only shows that the call comes back at all.
  EXPECT_LT(waited, std::chrono::seconds(30));
}

// Relays that talk without end or too slowly: the library gives up on its own bounds and hangs
// up long before the sink's own limit (20 s of talking) ends the session.
TEST_F(MailSmtp, RelayThatNeverFinishesItsReplyIsLeft) {
  struct Case {
    const char* what;
    SmtpScript script;
    RelaySettings settings;
    const char* reason;
  } cases[] = {
      {"endless continuation lines",
       {.manner = SmtpScript::Manner::EndlessLines},
       {},
       "reply from relay too long"},
      {"endless continuation lines, no bound on the reply's bytes",
       {.manner = SmtpScript::Manner::EndlessLines},
       {.replyTimeoutMs = 300, .sessionTimeoutMs = 1000, .maxReplyBytes = 1 << 30},
       "time-out waiting for relay"},
      {"endless continuation lines, no bound on one reply's time or bytes",
       {.manner = SmtpScript::Manner::EndlessLines},
       {.replyTimeoutMs = 600000, .sessionTimeoutMs = 100, .maxReplyBytes = 1 << 30},
       "time-out waiting for relay"},
      {"one line without end",
       {.manner = SmtpScript::Manner::EndlessLine},
       {},
       "reply line from relay too long"},
      {"greeting later than the reply time-out",
       {.greetingDelayMs = 1500},
       {.replyTimeoutMs = 300, .sessionTimeoutMs = 1000},
       "time-out waiting for relay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpSink sink(c.script);
    pointRelayAt(sink.port(), c.settings);
    Outcome outcome = send(Message{});
    sink.finish();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.reply, c.reason);
    ASSERT_EQ(sink.sessions.size(), 1u);
    EXPECT_TRUE(sink.sessions[0].commands.empty());
    if (c.script.manner != SmtpScript::Manner::Answers) {
      EXPECT_TRUE(sink.sessions[0].clientHungUp) << sink.sessions[0].bytesSent << " bytes sent";
    }
  }
}

TEST_F(MailSmtp, RefusedArgumentsSendNothing) {
  struct Case {
    const char* what;
    Message mail;
    const char* reason;
  } cases[] = {
      {"CR in recipient",
       {.recipient = "ops@example.org\rRCPT TO:<x@example.org>"},
       "refused: an address or the subject holds a line break"},
      {"LF in recipient",
       {.recipient = "ops@example.org\nRCPT TO:<x@example.org>"},
       "refused: an address or the subject holds a line break"},
      {"CR LF in subject",
       {.subject = "Ombrelis Alert!\r\nBcc: x@example.org"},
       "refused: an address or the subject holds a line break"},
      {"LF in sender",
       {.sender = "a@example.org\n"},
       "refused: an address or the subject holds a line break"},
      {"blank recipient", {.recipient = "   "}, "refused: empty address"},
      {"\">\" in recipient", {.recipient = "ops@example.org> NOTIFY=NEVER"}, kUnfitAddress},
      {"\"<\" in recipient", {.recipient = "<ops@example.org"}, kUnfitAddress},
      {"blank inside recipient", {.recipient = " ops@example.org x@example.org "}, kUnfitAddress},
      {"tab inside recipient", {.recipient = "ops@\texample.org"}, kUnfitAddress},
      {"control character in recipient", {.recipient = "ops@example.org\x01"}, kUnfitAddress},
      {"\">\" in sender", {.sender = "a@example.org>"}, kUnfitAddress},
      {"reserved argument not 0", {.reserved4 = 1}, "refused: reserved arguments must be 0"},
      {"null body", {.body = nullptr}, "refused: a text argument is null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpSink sink;
    pointRelayAt(sink.port());
    Outcome outcome = send(c.mail);
    sink.finish();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.reply, c.reason);
    EXPECT_TRUE(sink.sessions.empty());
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
