// A one-thread SMTP server on 127.0.0.1 for the tests that send through the real mail library:
// it serves one connection after the other as its script says and records each session. It
// stops by itself: no session lasts longer than 20 seconds, and finish() takes no new ones.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

struct SmtpScript {
  // How the sink behaves once a client has connected.
  enum class Manner {
    Answers,       // greets, then answers each command from `replies`
    Silent,        // says nothing and waits for the client to hang up
    EndlessLines,  // sends "220-..." continuation lines without end
    EndlessLine,   // sends one reply line that never ends
  };
  Manner manner = Manner::Answers;
  std::string greeting = "220 sink ready";
  int greetingDelayMs = 0;
  // Keyed by the command's first four characters; "." answers the message data. A command not
  // listed gets "500 unknown". A greeting that does not start with "2" ends the session.
  std::map<std::string, std::string> replies = {
      {"EHLO", "250-sink greets you\r\n250-8BITMIME\r\n250 SIZE 100000"},
      {"HELO", "250 sink greets you"},
      {"MAIL", "250 sender ok"},
      {"RCPT", "250 recipient ok"},
      {"DATA", "354 go ahead"},
      {".", "250 queued as 1"},
      {"QUIT", "221 bye"},
  };
};

class SmtpSink {
 public:
  explicit SmtpSink(SmtpScript script = {});
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  int port() const { return port_; }
  // Takes no further connection and waits for the session in progress; the record is complete
  // afterwards.
  void finish();

  struct Session {
    std::vector<std::string> commands;  // every line received outside the message data
    std::string data;                   // the message data up to its final ".\r\n"
    std::uint64_t bytesSent = 0;        // what the sink said, greeting included
    bool clientHungUp = false;          // the client closed while the sink listened or talked
  };
  std::vector<Session> sessions;  // one per connection, in order

 private:
  void serve();
  Session session(SOCKET client);

  SmtpScript script_;
  WSADATA wsa_{};
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The body of received message data (after the blank line that ends the headers, without the
// final line break and ".").
std::string SmtpBodyOf(const std::string& data);
// The value of a header line of received message data ("" when absent).
std::string SmtpHeaderOf(const std::string& data, const std::string& name);
