#include "platform/EventLog.h"

#include <stdexcept>

#include "platform/FileSystem.h"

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

// HKEY_LOCAL_MACHINE keys with full access; no key when the registry refuses.
UniqueRegistryKey openKey(const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
    return {};
  return UniqueRegistryKey(key);
}

UniqueRegistryKey createKey(const std::string& name) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return {};
  return UniqueRegistryKey(key);
}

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
  release();
  const std::string keyName = eventSourceKey(AppName);
  {
    // An existing key is kept exactly as it is, whatever its values say.
    UniqueRegistryKey key = openKey(keyName);
    if (!key) {
      key = createKey(keyName);
      if (!key) throw std::runtime_error("Failed to create key " + keyName);
      const std::string messageFile = executablePath();
      RegSetValueExA(key.get(), "EventMessageFile", 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(messageFile.c_str()),
                     static_cast<DWORD>(messageFile.size() + 1));
      RegSetValueExA(key.get(), "TypesSupported", 0, REG_DWORD,
                     reinterpret_cast<const BYTE*>(&kTypesSupported), sizeof kTypesSupported);
    }
  }
  source_.reset(Seam<IEventLogApi>::get().registerSource(nullptr, AppName.c_str()));
  if (!source_) throw std::runtime_error("Unable to register event source.");
}

void EventLog::write(const std::string& text) {
  if (!source_) return;
  const char* strings[] = {text.c_str()};
  Seam<IEventLogApi>::get().report(source_.get(), EVENTLOG_INFORMATION_TYPE, 0, kInformationEventId,
                                   nullptr, 1, 0, strings, nullptr);
}

}  // namespace platform
