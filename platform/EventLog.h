#pragma once
// The event-log component: registers the program's event source in the Application log and
// writes each text handed to it as one information entry.
#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/portable/Seam.h"
#include "platform/portable/UniqueHandle.h"

namespace platform {

// The event-log API seam (RegisterEventSourceA, ReportEventA, DeregisterEventSource), so that
// tests see every entry and never write to the machine's event log.
class IEventLogApi {
 public:
  virtual ~IEventLogApi() = default;
  virtual HANDLE registerSource(const char* server, const char* source) = 0;
  virtual BOOL report(HANDLE log, WORD type, WORD category, DWORD eventId, PSID userSid,
                      WORD stringCount, DWORD dataSize, const char** strings, void* data) = 0;
  virtual BOOL deregisterSource(HANDLE log) = 0;
};

template <>
IEventLogApi& Seam<IEventLogApi>::real;

// The one message id the program writes; the executable's message table shows it as "%1".
inline constexpr DWORD kInformationEventId = 0x40020001;

// HKEY_LOCAL_MACHINE key of an event source of the Application log.
std::string eventSourceKey(std::string_view source);

// An event-source handle, given back through the seam that registered it, whichever is
// installed by the time it goes.
struct EventSourceTraits {
  using Handle = HANDLE;
  static Handle invalid() { return nullptr; }
  IEventLogApi* seam = nullptr;
  void close(Handle source) const { seam->deregisterSource(source); }
};
using UniqueEventSource = UniqueHandle<EventSourceTraits>;

class EventLog {
 public:
  EventLog() = default;
  explicit EventLog(std::string appName) : AppName(std::move(appName)) {}

  // Names the event source and its registry key.
  std::string AppName;

  // Makes sure the source's key exists (created with "EventMessageFile" = this executable and
  // "TypesSupported" = 7 when it cannot be opened; an existing key is left as it is) and
  // registers the source. Throws PlatformError "Failed to create key <key>" or "Unable to
  // register event source."; writing stays disabled after a failure.
  void registerSource();

  // One information entry with `text` as its only string, while writing is enabled;
  // otherwise nothing. A failed entry is ignored.
  void write(const std::string& text);

  // Gives the event-source handle back (DeregisterEventSource, through the seam that
  // registered it); writing is disabled after. The component does so itself when it goes.
  void release() { source_.reset(); }

  bool writingEnabled() const { return static_cast<bool>(source_); }

 private:
  UniqueEventSource source_;
};

}  // namespace platform
