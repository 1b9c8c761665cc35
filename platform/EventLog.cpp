/*
 * Connects EventLog to the event log through the IEventLogApi seam, whose real object forwards
 * each call to the ANSI Win32 functions. registerSource makes sure the source's Application-log
 * key exists, then registers the source and keeps the handle. write reports only while that handle
 * is held. The handle is bound to the seam that registered it, and deregistration goes back
 * through that seam.
 */
#include "platform/EventLog.h"

#include "platform/Registry.h"
#include "platform/SystemText.h"
#include "platform/portable/PlatformError.h"

namespace platform {

namespace {

class SystemEventLogApi final : public IEventLogApi {
 public:
  HANDLE registerSource(const char* server, const char* source) override {
    return RegisterEventSourceA(server, source);
  }
  BOOL report(HANDLE log, WORD type, WORD category, DWORD eventId, PSID userSid, WORD stringCount,
              DWORD dataSize, const char** strings, void* data) override {
    return ReportEventA(log, type, category, eventId, userSid, stringCount, dataSize, strings,
                        data);
  }
  BOOL deregisterSource(HANDLE log) override { return DeregisterEventSource(log); }
};

SystemEventLogApi systemApi;

// Event types the source may write: error, warning and information.
constexpr DWORD kTypesSupported =
    EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;

}  // namespace

template <>
IEventLogApi& Seam<IEventLogApi>::real = systemApi;

std::string eventSourceKey(std::string_view source) {
  std::string key = "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\";
  key += source;
  return key;
}

void EventLog::registerSource() {
  // A held handle is given back first, so a failure below leaves writing disabled instead of left
  // on the old source.
  release();
  const std::string keyName = eventSourceKey(AppName);
  {
    // An existing key is kept exactly as it is, whatever its values say.
    TRegistry key(HKEY_LOCAL_MACHINE, KEY_ALL_ACCESS);
    // Opening without create only tests whether the key exists, and only a key created here gets
    // the two values.
    if (!key.OpenKey(keyName, false)) {
      if (!key.OpenKey(keyName, true)) throw PlatformError("Failed to create key " + keyName);
      key.WriteString("EventMessageFile", executablePath());
      key.WriteInteger("TypesSupported", kTypesSupported);
    }
  }
  IEventLogApi& api = Seam<IEventLogApi>::get();
  source_ =
      UniqueEventSource(api.registerSource(nullptr, AppName.c_str()), EventSourceTraits{&api});
  // A null handle from the seam leaves source_ empty, so writing stays off after the throw.
  if (!source_) throw PlatformError("Unable to register event source.");
}

void EventLog::write(const std::string& text) {
  if (!source_) return;
  const char* strings[] = {text.c_str()};
  Seam<IEventLogApi>::get().report(source_.get(), EVENTLOG_INFORMATION_TYPE, 0, kInformationEventId,
                                   nullptr, 1, 0, strings, nullptr);
}

}  // namespace platform
