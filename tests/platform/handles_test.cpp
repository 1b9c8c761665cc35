// The owning handle types. A recording traits double shows the template's rules (one release
// per handle, on every path, through the traits that came with it); each real kind is then
// checked against what the system says about its handle once the owner has let it go, and each
// kind opened through a seam against the seam's doubles.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "EmulatedDrive.h"
#include "drive/device_io.h"
#include "platform/EventLog.h"
#include "platform/Handles.h"
#include "platform/Power.h"
#include "win32/EventLogRecorder.h"
#include "win32/PowerDouble.h"

namespace {

using platform::UniqueHandle;
using testing::ElementsAre;
using testing::IsEmpty;

// Handles are small numbers; 0 means none. Every release is written down with the name of
// the traits that made it.
std::vector<std::string> released;

// These traits carry state (their name), so each owner must keep the traits object it was given.
// Every close appends "name:handle" to released. Because invalid() is 0, an owner of 0 holds
// nothing and closes nothing.
struct RecordingTraits {
  using Handle = int;
  static Handle invalid() { return 0; }
  std::string name = "default";
  void close(Handle h) const { released.push_back(name + ":" + std::to_string(h)); }
};
using Recorded = UniqueHandle<RecordingTraits>;

// The traits built here travel with the handle through moves, as
// ReleaseGoesThroughTheTraitsThatCameWithTheHandle checks.
Recorded Make(int h, std::string name = "default") {
  return Recorded(h, RecordingTraits{std::move(name)});
}

// Traits that look at their owner while a handle goes back.
struct Watching;
// Watching::close reads through this pointer, so it must point at the owner before any Watching
// handle is closed.
UniqueHandle<Watching>* watchedOwner = nullptr;
std::vector<int> seenWhileClosing;
// These traits have no state and a static close, so an owner needs no traits object beside the
// handle, as the size test checks.
struct Watching {
  using Handle = int;
  static Handle invalid() { return 0; }
  static void close(Handle) { seenWhileClosing.push_back(watchedOwner->get()); }
};

class HandleTemplate : public testing::Test {
 protected:
  // released is shared by all tests, so each test starts from an empty list.
  void SetUp() override { released.clear(); }
};

// Each case pushes "-" at a chosen point. Releases before the marker happened during the case's
// steps; releases after it happened when the owner was destroyed. In "reset to another", reset(2)
// releases 1 at once, then "-" is pushed, then the destructor releases 2.
TEST_F(HandleTemplate, EachPathReleasesEveryHandleExactlyOnce) {
  struct Case {
    const char* path;
    void (*run)();
    std::vector<std::string> releases;
  };
  const Case cases[] = {
      {"destruction", [] { Recorded a = Make(1); }, {"default:1"}},
      {"empty destruction", [] { Recorded a; }, {}},
      {"reset to none",
       [] {
         Recorded a = Make(1);
         a.reset();
         EXPECT_FALSE(a);
         released.push_back("-");
       },
       {"default:1", "-"}},
      {"reset to another",
       [] {
         Recorded a = Make(1);
         a.reset(2);
         released.push_back("-");
       },
       {"default:1", "-", "default:2"}},
      {"reset to the handle it holds keeps it",
       [] {
         // Resetting to the handle already held must not close it; it goes back only once, at
         // destruction.
         Recorded a = Make(1);
         a.reset(1);
         released.push_back("-");
       },
       {"-", "default:1"}},
      {"release gives it up",
       [] {
         Recorded a = Make(1);
         // release() hands the handle to the caller and closes nothing, so the case expects no
         // releases.
         EXPECT_EQ(a.release(), 1);
         EXPECT_FALSE(a);
       },
       {}},
      {"move construction",
       [] {
         Recorded a = Make(1);
         {
           Recorded b(std::move(a));
           EXPECT_FALSE(a);
           EXPECT_EQ(b.get(), 1);
         }
         released.push_back("-");
       },
       {"default:1", "-"}},
      {"move assignment over a held handle",
       [] {
         Recorded a = Make(1);
         Recorded b = Make(2);
         // b's own handle 2 goes back at the assignment. Handle 1 goes back only when b is
         // destroyed, after the marker.
         b = std::move(a);
         released.push_back("-");
         EXPECT_FALSE(a);
         EXPECT_EQ(b.get(), 1);
       },
       {"default:2", "-", "default:1"}},
      {"move assignment to itself",
       [] {
         Recorded a = Make(1);
         // The self-move goes through a reference, and the owner must still hold 1 and release it
         // exactly once.
         Recorded& same = a;
         a = std::move(same);
         EXPECT_EQ(a.get(), 1);
         released.push_back("-");
       },
       {"-", "default:1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case is compared only with its own releases.
    released.clear();
    c.run();
    EXPECT_EQ(released, c.releases);
  }
}

TEST_F(HandleTemplate, ReleaseGoesThroughTheTraitsThatCameWithTheHandle) {
  {
    Recorded a = Make(1, "first");
    Recorded b = Make(2, "second");
    b = std::move(a);  // 2 goes back through "second"; 1 keeps "first"
    // a and b are empty by the end of the scope, so only c releases. It still releases through a's
    // "first" traits.
    Recorded c(std::move(b));
  }
  EXPECT_THAT(released, ElementsAre("second:2", "first:1"));
}

// On reset(2), the owner already holds 2 when 1 is closed. On reset() it holds 0 when 2 is closed.
// Closing before storing would record 1 and 2 instead.
TEST_F(HandleTemplate, WhileTheOldHandleGoesBackTheOwnerAlreadyHoldsTheNewOne) {
  UniqueHandle<Watching> watched(1);
  watchedOwner = &watched;
  seenWhileClosing.clear();
  watched.reset(2);
  watched.reset();
  // watched holds nothing by now, so its destructor calls no close and the null owner is not read.
  watchedOwner = nullptr;
  EXPECT_THAT(seenWhileClosing, ElementsAre(2, 0));
}

// The checks are static_asserts, so this test fails at compile time; at run time its body does
// nothing.
TEST_F(HandleTemplate, TraitsWithoutStateAddNothingToTheHandle) {
  static_assert(sizeof(platform::UniqueKernelHandle) == sizeof(HANDLE));
  static_assert(sizeof(platform::UniqueIcon) == sizeof(HICON));
  static_assert(sizeof(UniqueHandle<Watching>) == sizeof(int));
}

// Real kinds: `alive` says whether the system still knows the handle.
template <class Unique, class Make, class Alive>
void ExpectOneReleasePerPath(Make make, Alive alive) {
  // The trace names the owner type, so a failure points to the kind under test.
  SCOPED_TRACE(typeid(Unique).name());
  typename Unique::Handle h;
  {
    Unique owner(make());
    h = owner.get();
    ASSERT_TRUE(owner);
    EXPECT_TRUE(alive(h));
  }
  EXPECT_FALSE(alive(h)) << "destruction";

  Unique first(make());
  h = first.get();
  first.reset();
  EXPECT_FALSE(alive(h)) << "reset";

  // from is empty after the move, so its destruction at the end of the function must release
  // nothing more.
  Unique from(make());
  h = from.get();
  {
    Unique to(std::move(from));
    EXPECT_TRUE(alive(h)) << "moved";
  }
  EXPECT_FALSE(alive(h)) << "moved, then destroyed";

  Unique kept(make());
  Unique replaced(make());
  const auto keptHandle = kept.get(), replacedHandle = replaced.get();
  // The handle being overwritten must go back at once, and the moved one must stay open until
  // replaced is reset.
  replaced = std::move(kept);
  EXPECT_FALSE(alive(replacedHandle)) << "move-assigned over";
  EXPECT_TRUE(alive(keptHandle)) << "move-assigned";
  replaced.reset();
  EXPECT_FALSE(alive(keptHandle));
}

TEST(HandleKinds, KernelObjectsAreClosed) {
  ExpectOneReleasePerPath<platform::UniqueKernelHandle>(
      [] { return CreateEventA(nullptr, TRUE, FALSE, nullptr); },
      [](HANDLE h) {
        DWORD flags = 0;
        // GetHandleInformation fails on a handle the process no longer has.
        return GetHandleInformation(h, &flags) != FALSE;
      });
}

TEST(HandleKinds, FilesAreClosed) {
  char folder[MAX_PATH], path[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
  // With 0 as the unique number, GetTempFileNameA also creates the empty file, so OPEN_EXISTING
  // finds it.
  ASSERT_NE(GetTempFileNameA(folder, "hnd", 0, path), 0u);
  ExpectOneReleasePerPath<platform::UniqueFileHandle>(
      [&] {
        // kept and replaced have the file open at the same time, so each open shares read access.
        return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      },
      [](HANDLE h) {
        DWORD flags = 0;
        return GetHandleInformation(h, &flags) != FALSE;
      });
  // A file that could not be opened (INVALID_HANDLE_VALUE) holds no handle.
  const std::string missingPath = std::string(folder) + "no-such-folder\\file";
  // On failure CreateFileA gives INVALID_HANDLE_VALUE, which the file owner treats as holding no
  // handle.
  platform::UniqueFileHandle missing(
      CreateFileA(missingPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(missing);
  // The file was opened without delete sharing, so DeleteFileA succeeds only when every one of
  // those handles has been closed.
  EXPECT_TRUE(DeleteFileA(path)) << "no handle is left open on the file";
}

TEST(HandleKinds, RegistryKeysAreClosed) {
  ExpectOneReleasePerPath<platform::UniqueRegistryKey>(
      [] {
        HKEY key = nullptr;
        // The result is not checked. On failure key stays null and the helper's ASSERT_TRUE(owner)
        // reports it.
        RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key);
        return key;
      },
      [](HKEY key) {
        DWORD subKeys = 0;
        return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
      });
}

template <class H>
bool GdiObjectAlive(H object) {
  // GetObjectType gives 0 for a handle that is no longer a GDI object.
  return GetObjectType(object) != 0;
}

TEST(HandleKinds, GdiObjectsAreDeleted) {
  ExpectOneReleasePerPath<platform::UniqueBitmap>([] { return CreateBitmap(4, 4, 1, 32, nullptr); },
                                                  GdiObjectAlive<HBITMAP>);
  ExpectOneReleasePerPath<platform::UniqueFont>(
      [] {
        return CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
      },
      GdiObjectAlive<HFONT>);
  ExpectOneReleasePerPath<platform::UniqueBrush>([] { return CreateSolidBrush(RGB(1, 2, 3)); },
                                                 GdiObjectAlive<HBRUSH>);
  ExpectOneReleasePerPath<platform::UniqueMemoryDc>([] { return CreateCompatibleDC(nullptr); },
                                                    GdiObjectAlive<HDC>);
}

TEST(HandleKinds, IconsMenusAndWindowsAreDestroyed) {
  ExpectOneReleasePerPath<platform::UniqueIcon>(
      [] { return CopyIcon(LoadIconA(nullptr, IDI_APPLICATION)); },
      [](HICON icon) {
        ICONINFO info{};
        if (!GetIconInfo(icon, &info)) return false;
        // GetIconInfo creates the two bitmaps for the caller, so the check deletes them to leave
        // no GDI objects behind.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return true;
      });
  ExpectOneReleasePerPath<platform::UniqueMenu>([] { return CreatePopupMenu(); },
                                                [](HMENU menu) { return IsMenu(menu) != FALSE; });
  ExpectOneReleasePerPath<platform::UniqueWindow>(
      [] {
        // The predefined STATIC class needs no registration of its own.
        return CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
      },
      [](HWND window) { return IsWindow(window) != FALSE; });
}

TEST(HandleKinds, LocalMemoryIsFreed) {
  ExpectOneReleasePerPath<platform::UniqueLocalMemory>(
      [] { return LocalAlloc(LMEM_FIXED, 16); },
      [](HLOCAL memory) { return HeapValidate(GetProcessHeap(), 0, memory) != FALSE; });
}

TEST(HandleKinds, ModuleReferencesAreGivenBackOneEach) {
  // A system library that nothing else in this program loads: it stays in memory for as long
  // as one reference on it is held, and only so long.
  constexpr char kLibrary[] = "cards.dll";
  // The library must not be loaded at the start, or other references would keep it loaded and the
  // last check could not fail.
  ASSERT_EQ(GetModuleHandleA(kLibrary), nullptr);
  const auto loaded = [&] { return GetModuleHandleA(kLibrary) != nullptr; };
  {
    platform::UniqueModule first(LoadLibraryA(kLibrary));
    ASSERT_TRUE(first);
    platform::UniqueModule second(LoadLibraryA(kLibrary));
    platform::UniqueModule third(LoadLibraryA(kLibrary));
    // This leaves two references, held by first and second; third is empty.
    second = std::move(third);  // second's reference goes back, third's moves over
    {
      platform::UniqueModule moved(std::move(first));
      EXPECT_TRUE(loaded());
    }
    // moved gave back first's reference, and second still holds the one that came from third.
    EXPECT_TRUE(loaded()) << "one reference is still held";
    EXPECT_FALSE(third);
  }
  EXPECT_FALSE(loaded()) << "every reference went back";
}

// A handle opened through a seam goes back through that seam, even when a test has installed
// another one by then; the later one never sees a handle it did not give.
TEST(SeamHandles, EventSourceGoesBackThroughTheApiThatRegisteredIt) {
  // The process id makes the source name differ between runs that happen at the same time.
  const std::string source = "OmbrelisHandles" + std::to_string(GetCurrentProcessId());
  EventLogRecorder opener;
  platform::EventLog log(source);
  log.registerSource();
  ASSERT_EQ(opener.handlesGiven.size(), 1u);
  {
    EventLogRecorder later;
    // release() must go back through opener, which registered the source, and not through later,
    // which is installed by now.
    log.release();
    EXPECT_THAT(later.deregistered, IsEmpty());
  }
  EXPECT_THAT(opener.deregistered, ElementsAre(opener.handlesGiven[0]));
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, platform::eventSourceKey(source).c_str());
}

TEST(SeamHandles, TokenGoesBackThroughThePowerSeamThatOpenedIt) {
  PowerDouble opener;
  // optional lets the token be destroyed inside the inner scope, while the later double is
  // installed.
  std::optional<platform::ProcessToken> token(std::in_place, TOKEN_ADJUST_PRIVILEGES);
  ASSERT_TRUE(token->valid());
  {
    PowerDouble later;
    token.reset();
    EXPECT_THAT(later.calls, IsEmpty());
  }
  // The double writes the access mask in hex; TOKEN_ADJUST_PRIVILEGES is 0x20.
  EXPECT_THAT(opener.calls, ElementsAre("OpenProcessToken(0x20)", "CloseToken"));
  EXPECT_EQ(opener.openTokens, 0);
}

TEST(SeamHandles, DeviceGoesBackThroughTheDeviceLayerThatOpenedIt) {
  using ombrelis::test::EmulatedDriveSet;
  EmulatedDriveSet opener;
  opener.add(0, ombrelis::test::EmulatedDrive{});
  std::optional<ombrelis::DeviceFile> device(std::in_place, EmulatedDriveSet::PathOf(0));
  ASSERT_TRUE(device->isOpen());
  {
    EmulatedDriveSet later;
    // The device must close through opener's set; later must see no close of a handle it did not
    // open.
    device.reset();
    EXPECT_EQ(later.badCloses(), 0);
  }
  EXPECT_EQ(opener.openHandles(), 0);
  EXPECT_EQ(opener.badCloses(), 0);
}

TEST(HandleKinds, SelectedObjectPutsThePreviousObjectBack) {
  const platform::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_BITMAP);
  platform::UniqueBitmap picture(CreateCompatibleBitmap(dc.get(), 4, 4));
  ASSERT_TRUE(picture);
  {
    const platform::SelectedObject selected(dc.get(), picture.get());
    EXPECT_TRUE(selected);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), picture.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);
  // No longer selected anywhere, the picture can now be deleted.
  const HBITMAP handle = picture.get();
  // A bitmap can be deleted only once no context has it selected, so this must come after selected
  // has put the original back.
  picture.reset();
  EXPECT_EQ(GetObjectType(handle), 0u);

  // An object that cannot go in (a deleted one) leaves the context as it was, then and after.
  {
    // Selecting a deleted bitmap fails, so the owner holds no previous object and has nothing to
    // put back when it ends.
    const platform::SelectedObject refused(dc.get(), handle);
    EXPECT_FALSE(refused);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);
}

TEST(HandleKinds, WindowDcIsTakenFromItsWindowAndGivenBack) {
  const platform::UniqueWindow window(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10,
                                                      nullptr, nullptr, GetModuleHandleA(nullptr),
                                                      nullptr));
  ASSERT_TRUE(window);
  HDC taken;
  {
    const platform::WindowDc dc(window.get());
    ASSERT_TRUE(dc);
    taken = dc.get();
    EXPECT_EQ(WindowFromDC(taken), window.get());
  }
  // After ReleaseDC the context no longer belongs to the window, so WindowFromDC finds none.
  EXPECT_EQ(WindowFromDC(taken), nullptr) << "the context went back to the system";
}

}  // namespace
