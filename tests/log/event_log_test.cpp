// The event-log component against the Wine prefix's real registry, with the event-log API
// recorded: registration creates the source's key only when it cannot be opened, failures
// raise their texts and leave writing off, and each write is one information entry.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/EventLog.h"
#include "platform/portable/PlatformError.h"
#include "win32/EventLogRecorder.h"

using platform::EventLog;
using platform::eventSourceKey;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Compared with the defaulted ==, so type and every byte must match. A string value must therefore
// include its terminating zero to equal what the registry returns.
struct RegistryValue {
  DWORD type;
  std::string data;  // raw bytes
  bool operator==(const RegistryValue&) const = default;
};
using RegistryValues = std::map<std::string, RegistryValue>;

// Lists the values of a key under HKEY_LOCAL_MACHINE by index, keyed by name. It stops at the
// first index that does not succeed, which is the end of the list or a value too large for the
// buffers. A key that cannot be opened is a test failure and gives an empty map.
RegistryValues ReadValues(const std::string& keyName) {
  RegistryValues values;
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot open " << keyName;
    return values;
  }
  for (DWORD i = 0;; ++i) {
    char name[256];
    // Both sizes are set again on each pass because RegEnumValueA overwrites them with the lengths
    // it returned.
    DWORD nameSize = sizeof name;
    BYTE data[1024];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
      break;
    // Keeps exactly dataSize bytes, including a string's trailing zero, so it can be compared byte
    // for byte with the expected values.
    values[name] = {type, std::string(reinterpret_cast<char*>(data), dataSize)};
  }
  RegCloseKey(key);
  return values;
}

bool KeyExists(const std::string& keyName) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

// Uses the length GetModuleFileNameA reports, so the string has no terminating zero; the test adds
// one where the registry stores it.
std::string executablePath() {
  char path[MAX_PATH * 2];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return std::string(path, length);
}

// The four bytes of the value in memory order, which is how REG_DWORD data reads back on Windows.
std::string Dword(DWORD value) {
  return std::string(reinterpret_cast<char*>(&value), 4);
}

// A source name of this test process, so parallel runs never share a key; the key is removed
// before and after each test.
class EventLogRegistration : public testing::Test {
 protected:
  // The process id plus the test name gives a source name of its own to each test of each process.
  // Deleting the key before asserting its absence keeps a key left by an earlier run from deciding
  // the test.
  void SetUp() override {
    source_ = "OmbrelisTest" + std::to_string(GetCurrentProcessId()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, key().c_str());
    ASSERT_FALSE(KeyExists(key()));
  }
  void TearDown() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, key().c_str()); }

  std::string key() const { return eventSourceKey(source_); }

  // Makes the key and writes the given values; an empty map leaves a key with no values, the first
  // state PresentKeyIsLeftAsItIs tries.
  void createKey(const RegistryValues& values) {
    HKEY handle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    for (const auto& [name, value] : values) {
      RegSetValueExA(handle, name.c_str(), 0, value.type,
                     reinterpret_cast<const BYTE*>(value.data.data()),
                     static_cast<DWORD>(value.data.size()));
    }
    RegCloseKey(handle);
  }

  std::string source_;
  // Built anew with each fixture. It records the event-log calls the component makes: registered
  // sources, handles given, events written and handles given back. refuseSources makes it refuse
  // registration.
  EventLogRecorder api_;
};

TEST(EventSourceKey, IsTheApplicationLogsKeyOfTheSource) {
  EXPECT_EQ(eventSourceKey("Ombrelis"),
            "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Ombrelis");
}

TEST_F(EventLogRegistration, AbsentKeyIsCreatedWithExactlyTheTwoValues) {
  EventLog log(source_);
  log.registerSource();

  const std::string path = executablePath();
  RegistryValues expected{
      {"EventMessageFile", {REG_SZ, path + '\0'}},  // stored with its terminating zero
      {"TypesSupported", {REG_DWORD, Dword(7)}},
  };
  // The expected map holds exactly two values, so any further value written to the key fails the
  // comparison.
  EXPECT_EQ(ReadValues(key()), expected);
  EXPECT_THAT(api_.registeredSources, ElementsAre(source_));
  EXPECT_THAT(api_.registeredOnLocalMachine, ElementsAre(true));
  EXPECT_TRUE(log.writingEnabled());
}

TEST_F(EventLogRegistration, PresentKeyIsLeftAsItIs) {
  // Three keys that already exist, none holding what registration would write. If the key were
  // rewritten, ReadValues would differ from before.
  const RegistryValues cases[] = {
      {},
      {{"EventMessageFile", {REG_SZ, std::string("C:\\Other\\Other.exe") + '\0'}}},
      {{"EventMessageFile", {REG_EXPAND_SZ, std::string("%SystemRoot%\\x.dll") + '\0'}},
       {"TypesSupported", {REG_DWORD, Dword(4)}}},
  };
  // Each pass deletes and recreates the key with its own values. The source is still registered
  // every time, so registeredSources ends with one entry per case.
  for (const RegistryValues& before : cases) {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, key().c_str());
    createKey(before);
    EventLog log(source_);
    log.registerSource();
    EXPECT_EQ(ReadValues(key()), before) << "with " << before.size() << " values before";
    EXPECT_TRUE(log.writingEnabled());
  }
  EXPECT_EQ(api_.registeredSources.size(), std::size(cases));
}

TEST_F(EventLogRegistration, KeyNeitherOpenableNorCreatableFailsAndWritesNothing) {
  // The registry refuses a key name longer than 255 characters, both to open and to create.
  const std::string source(300, 'x');
  EventLog log(source);
  try {
    log.registerSource();
    FAIL() << "no error raised";
  } catch (const platform::PlatformError& error) {
    // The text names creation, so the component tried to create the key after failing to open it.
    EXPECT_EQ(std::string(error.what()), "Failed to create key " + eventSourceKey(source));
  }
  EXPECT_FALSE(KeyExists(eventSourceKey(source)));
  EXPECT_THAT(api_.registeredSources, IsEmpty());
  EXPECT_FALSE(log.writingEnabled());
  log.write("01/02/2026 3:04:05 PM * Ombrelis Started !");
  EXPECT_THAT(api_.events, IsEmpty());
}

TEST_F(EventLogRegistration, RefusedSourceFailsAndWritesNothing) {
  api_.refuseSources = true;
  EventLog log(source_);
  try {
    log.registerSource();
    FAIL() << "no error raised";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to register event source.");
  }
  // Shows the order of steps: the key exists although the recorder refused the source.
  EXPECT_TRUE(KeyExists(key()));  // the key is made before the source is asked for
  EXPECT_FALSE(log.writingEnabled());
  log.write("01/02/2026 3:04:05 PM * Ombrelis Started !");
  EXPECT_THAT(api_.events, IsEmpty());
}

TEST_F(EventLogRegistration, EachWriteAfterRegistrationIsOneInformationEntry) {
  EventLog log(source_);
  // Writing before registerSource records no event.
  log.write("before registration");
  EXPECT_THAT(api_.events, IsEmpty());

  log.registerSource();
  ASSERT_EQ(api_.handlesGiven.size(), 1u);
  log.write("12/17/2026 8:01:02 PM * Ombrelis Started !");
  log.write("Ombrelis was Hibernated");

  ASSERT_EQ(api_.events.size(), 2u);
  for (const RecordedEvent& event : api_.events) {
    // Every entry uses the one handle registration gave; the fixed type, category and id are
    // checked as they are.
    EXPECT_EQ(event.source, api_.handlesGiven[0]);
    EXPECT_EQ(event.type, 4);  // information
    EXPECT_EQ(event.category, 0);
    EXPECT_EQ(event.eventId, 0x40020001u);
    EXPECT_FALSE(event.hasUserSid);
    EXPECT_EQ(event.dataSize, 0u);
    EXPECT_FALSE(event.hasData);
  }
  EXPECT_THAT(api_.entryTexts(),
              ElementsAre("12/17/2026 8:01:02 PM * Ombrelis Started !", "Ombrelis was Hibernated"));
}

// A log that never registered gives back nothing when destroyed. A released log gives its handle
// back once, not again when it goes out of scope, so two registrations give exactly two
// deregistrations, in order.
TEST_F(EventLogRegistration, HandleIsGivenBackOnceWhenTheComponentGoes) {
  {
    EventLog unregistered(source_);
    unregistered.write("x");
  }
  EXPECT_THAT(api_.deregistered, IsEmpty());

  {
    EventLog log(source_);
    log.registerSource();
    log.release();
    EXPECT_FALSE(log.writingEnabled());
    log.write("after release");
  }
  {
    EventLog log(source_);
    log.registerSource();
  }
  ASSERT_EQ(api_.handlesGiven.size(), 2u);
  EXPECT_THAT(api_.deregistered, ElementsAre(api_.handlesGiven[0], api_.handlesGiven[1]));
  EXPECT_THAT(api_.events, IsEmpty());
}

}  // namespace
