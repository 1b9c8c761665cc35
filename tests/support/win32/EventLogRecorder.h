#pragma once
// An event-log API double: installed for its lifetime, it records every registration, entry
// and deregistration instead of touching the machine's event log.
#include <string>
#include <vector>

#include "ScopedSeam.h"
#include "platform/EventLog.h"

struct RecordedEvent {
  HANDLE source;
  WORD type;
  WORD category;
  DWORD eventId;
  bool hasUserSid;
  std::vector<std::string> strings;
  DWORD dataSize;
  bool hasData;
};

class EventLogRecorder final : public platform::IEventLogApi {
 public:
  HANDLE registerSource(const char* server, const char* source) override;
  BOOL report(HANDLE log, WORD type, WORD category, DWORD eventId, PSID userSid, WORD stringCount,
              DWORD dataSize, const char** strings, void* data) override;
  BOOL deregisterSource(HANDLE log) override;

  // The single string of every entry, in order (an entry with another count adds "<n strings>").
  std::vector<std::string> entryTexts() const;

  bool refuseSources = false;  // registerSource fails while set
  std::vector<std::string> registeredSources;
  std::vector<bool> registeredOnLocalMachine;  // server argument was null
  std::vector<HANDLE> handlesGiven;
  std::vector<RecordedEvent> events;
  std::vector<HANDLE> deregistered;

 private:
  ScopedSeam<platform::IEventLogApi> installed_{*this};
};
