/*
 * Records each event-log call instead of reaching the system log, and hands out made-up handles
 * that later report and deregister calls can be matched against.
 */
#include "win32/EventLogRecorder.h"

HANDLE EventLogRecorder::registerSource(const char* server, const char* source) {
  // A null source is recorded as "" so that the lists stay aligned, one entry per call.
  registeredSources.push_back(source ? source : "");
  registeredOnLocalMachine.push_back(server == nullptr);
  if (refuseSources) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // Handles count up from 0x4E00 by the handles given so far: the first is 0x4E00, the second
  // 0x4E01. Refused registrations take none.
  HANDLE handle = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(0x4E00 + handlesGiven.size()));
  handlesGiven.push_back(handle);
  return handle;
}

BOOL EventLogRecorder::report(HANDLE log, WORD type, WORD category, DWORD eventId, PSID userSid,
                              WORD stringCount, DWORD dataSize, const char** strings, void* data) {
  RecordedEvent event{log, type,     category,       eventId, userSid != nullptr,
                      {},  dataSize, data != nullptr};
  // The strings are copied so that entries outlive the caller's buffers.
  for (WORD i = 0; i < stringCount; ++i) event.strings.emplace_back(strings[i]);
  events.push_back(std::move(event));
  return TRUE;
}

BOOL EventLogRecorder::deregisterSource(HANDLE log) {
  deregistered.push_back(log);
  return TRUE;
}

std::vector<std::string> EventLogRecorder::entryTexts() const {
  std::vector<std::string> texts;
  for (const RecordedEvent& event : events) {
    texts.push_back(event.strings.size() == 1
                        ? event.strings[0]
                        : "<" + std::to_string(event.strings.size()) + " strings>");
  }
  return texts;
}
