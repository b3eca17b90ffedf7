/*
 * Exercises the platform's registry functions through their Win32 signatures, each test under a
 * ScopedPlatformHome so that the store at RegistryStorePath starts empty. Keys are created or
 * opened below a root, values are written with RegSetValueEx and read back with RegQueryValueEx,
 * and each refusal is checked against its Win32 error code. Later tests read the store file
 * directly, rewrite it as another process would, block its temporary file and fork a second
 * writer, to check that every change reaches the file and none is lost.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/files/FileTestSupport.h"
#include "platform/registry.h"

namespace {

using filetest::Contents;
using filetest::Put;

const char kMovieControlKey[] = "CLSID\\{D27CDB6E-AE6D-11cf-96B8-444553540000}";

// The size includes the terminating NUL, as REG_SZ data does, so "1" is stored as 2 bytes and
// "default" as 8.
LONG SetString(HKEY key, const char* name, const std::string& text) {
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
}

std::string QueryString(HKEY key, const char* name) {
  char buffer[256] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
    return "<none>";
  return buffer;
}

class RegistryTest : public ::testing::Test {
protected:
  // Gives each test its own home, so the store file and its lock start absent.
  platform::ScopedPlatformHome m_home;
};

TEST_F(RegistryTest, CreateOpenAndReadValuesOfEveryType) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // Creates every missing part of the path, and disposition reports that the key was new.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Pellomar\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  DWORD number = 0x12345678;
  const BYTE blob[] = {0, 1, 0xFF, '%', '"'};
  EXPECT_EQ(SetString(key, "Name", Cp949("생중계")), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  // A differently cased path and differently cased value names must find the same key and values,
  // since names match without regard to case.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\PELLOMAR\\test", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryString(key, "name"), Cp949("생중계"));
  DWORD type = 0;
  DWORD read = 0;
  DWORD size = sizeof read;
  EXPECT_EQ(RegQueryValueEx(key, "COUNT", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(read, number);
  BYTE back[8] = {};
  size = sizeof back;
  // back holds 8 bytes, more than the 5-byte blob, and size must come back as 5.
  EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, &type, back, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  ASSERT_EQ(size, sizeof blob);
  EXPECT_EQ(std::memcmp(back, blob, sizeof blob), 0);
  EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, back, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, BufferTooSmallGivesMoreDataAndTheSizeNeeded) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "Media", &key), ERROR_SUCCESS);
  // An empty name sets the key's default value. "C:\player.exe" is 13 characters, or 14 bytes with
  // its NUL.
  SetString(key, "", "C:\\player.exe");
  DWORD type = 0;
  DWORD size = 0;
  // Null data with a size pointer asks only for the type and size.
  EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, nullptr, &size), ERROR_SUCCESS);  // size only
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(type, REG_SZ);
  char small[4] = {'x', 'x', 'x', 'x'};
  size = sizeof small;
  // A null name also means the default value. Four bytes are too few, so the call gives
  // ERROR_MORE_DATA with 14 needed and leaves the buffer untouched.
  EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(small[0], 'x');  // nothing written
  // A buffer without a size pointer is refused.
  EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<BYTE*>(small), nullptr), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryTest, QueryValueReadsTheDefaultTextOfASubkey) {
  // RegSetValue creates the subkey path and sets its default text. That text is 13 characters, so
  // sizes report 14 with the NUL.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "rpm\\shell\\open\\command", REG_SZ, "\"/opt/p\" \"%1\"", 0), ERROR_SUCCESS);
  char text[64];
  LONG size = sizeof text;
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "RPM\\Shell\\Open\\Command", text, &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, "\"/opt/p\" \"%1\"");
  EXPECT_EQ(size, 14);
  LONG tiny = 3;
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "rpm\\shell\\open\\command", text, &tiny), ERROR_MORE_DATA);
  EXPECT_EQ(tiny, 14);
  size = sizeof text;
  // A key that exists but has no default value gives success and empty text.
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "rpm\\shell", text, &size), ERROR_SUCCESS);  // no default: empty
  EXPECT_STREQ(text, "");
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "nothing", text, &size), ERROR_FILE_NOT_FOUND);
  // RegSetValue takes only REG_SZ.
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "x", REG_DWORD, "1", 2), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, MissingKeysAndBadHandles) {
  // A non-null junk value goes in first, to show that a failed open writes null to the out
  // parameter.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, kMovieControlKey, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // 0x4242 was never returned by any call, so it is not a handle.
  EXPECT_EQ(RegOpenKeyEx(reinterpret_cast<HKEY>(0x4242), "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x4242)), ERROR_INVALID_HANDLE);
  // Closing a root reports success.
  EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);  // roots are left alone
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "x", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, AccessRightsOfAHandleAreEnforced) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\A", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // The key is reopened with KEY_READ only, so both the write and the delete on this handle get
  // ERROR_ACCESS_DENIED.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\A", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(SetString(key, "v", "1"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValue(key, "v"), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
}

TEST_F(RegistryTest, AProtectedKeyOpensForReadingOnly) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, kMovieControlKey, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // After protecting the key, an all-access open and a delete are refused while a read-only open
  // still succeeds.
  ASSERT_EQ(platform::RegistryProtectKey(HKEY_CLASSES_ROOT, kMovieControlKey, true), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, kMovieControlKey, 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, kMovieControlKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, kMovieControlKey), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, DeleteKeyRefusesKeysWithSubkeys) {
  HKEY key = nullptr;
  // Creates A, A\B and A\B\C, and keeps the handle to C.
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "A\\B\\C", &key), ERROR_SUCCESS);
  // A\B still has C below it.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "A\\B"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "a\\b\\c"), ERROR_SUCCESS);
  EXPECT_EQ(SetString(key, "v", "x"), ERROR_KEY_DELETED);  // the open handle outlived its key
  RegCloseKey(key);
  // C is already gone.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "A\\B\\C"), ERROR_FILE_NOT_FOUND);
  // An empty subkey name is refused rather than taken as the root itself.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_INVALID_PARAMETER);
  // B has no subkeys left and can be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "A\\B"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, EnumerationOfKeysAndValues) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "E", &key), ERROR_SUCCESS);
  HKEY child = nullptr;
  // Keys are listed in the order they were created, so "second" comes before "first".
  RegCreateKey(key, "second", &child);
  RegCloseKey(child);
  RegCreateKey(key, "first", &child);
  RegCloseKey(child);
  char name[32];
  EXPECT_EQ(RegEnumKey(key, 0, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "second");
  EXPECT_EQ(RegEnumKey(key, 1, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "first");
  EXPECT_EQ(RegEnumKey(key, 2, name, sizeof name), ERROR_NO_MORE_ITEMS);
  // A 3-byte buffer cannot hold "second" and its NUL.
  EXPECT_EQ(RegEnumKey(key, 0, name, 3), ERROR_MORE_DATA);

  SetString(key, "alpha", "1");
  SetString(key, "", "default");
  DWORD nameSize = sizeof name;
  DWORD type = 0;
  BYTE data[16];
  DWORD dataSize = sizeof data;
  // Values are listed in the order they were set, so "alpha" is index 0 and the default value is
  // index 1. nameSize comes back as 5, without the NUL, and dataSize as 2, with it.
  EXPECT_EQ(RegEnumValue(key, 0, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_SUCCESS);
  EXPECT_STREQ(name, "alpha");
  EXPECT_EQ(nameSize, 5u);
  EXPECT_EQ(dataSize, 2u);
  nameSize = sizeof name;
  dataSize = 2;
  // The default value's "default" needs 8 bytes. Two are too few, and the size needed comes back.
  EXPECT_EQ(RegEnumValue(key, 1, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
  EXPECT_EQ(dataSize, 8u);
  nameSize = sizeof name;
  // Null out pointers are accepted when the caller only asks whether an index exists.
  EXPECT_EQ(RegEnumValue(key, 2, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, ValuesSurviveInTheStoreFileAndAnotherWriterIsSeen) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Persist", &key), ERROR_SUCCESS);
  SetString(key, "text", "a \"quoted\" 100% line\r\n");
  RegCloseKey(key);
  std::string store = Contents(platform::RegistryStorePath());
  EXPECT_NE(store.find("[HKEY_CURRENT_USER\\Persist]"), std::string::npos);
  // In the file, quote, percent, CR and LF are written as %22, %25, %0D and %0A, so each value
  // stays on one line.
  EXPECT_NE(store.find("%22quoted%22 100%25 line%0D%0A"), std::string::npos);

  // Another process rewrites the store: the next call reads the new file.
  std::string changed = store;
  changed.replace(changed.find("line"), 4, "LINE");
  // Changes the stored text and appends a new key whose dword 0x2a, which is 42, is written in the
  // store's own text form.
  Put(platform::RegistryStorePath(), changed + "\n[HKEY_CURRENT_USER\\Other]\n\"n\"=dword:0000002a\n");
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Persist", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryString(key, "text"), "a \"quoted\" 100% LINE\r\n");
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Other", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD n = 0;
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "n", nullptr, nullptr, reinterpret_cast<BYTE*>(&n), &size), ERROR_SUCCESS);
  EXPECT_EQ(n, 42u);
  RegCloseKey(key);
  // Setting again what this process set before is a change against the other writer's file.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Persist", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  SetString(key, "text", "a \"quoted\" 100% line\r\n");
  RegCloseKey(key);
  // The file must hold the lowercase text again, so the write was not skipped as unchanged.
  EXPECT_NE(Contents(platform::RegistryStorePath()).find("100%25 line%0D%0A"), std::string::npos);
}

TEST_F(RegistryTest, AWriteLeavesNoTemporaryFileBehind) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Atomic", &key), ERROR_SUCCESS);
  SetString(key, "v", "1");
  RegCloseKey(key);
  CFileFind finder;
  // Lists every entry in the home. After a write, only the lock and the store file remain.
  BOOL more = finder.FindFile((m_home.Path() + "/*").c_str());
  std::vector<std::string> names;
  while (more) {
    more = finder.FindNextFile();
    if (!finder.IsDots()) names.push_back(finder.GetFileName().str());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"registry.lock", "registry.txt"}));
}

TEST_F(RegistryTest, AFailedWriteKeepsTheOldFileAndDropsTheChange) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Atomic", &key), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key, "v", "old"), ERROR_SUCCESS);
  std::string before = Contents(platform::RegistryStorePath());
  // Something in the way of the temporary file makes the write fail.
  std::string blocker = platform::RegistryStorePath() + ".tmp." + std::to_string(::getpid());
  ASSERT_TRUE(CreateDirectory(blocker.c_str()));
  // The failed write returns ERROR_CANTWRITE, leaves the file as it was byte for byte and keeps
  // the value at "old".
  EXPECT_EQ(SetString(key, "v", "new"), ERROR_CANTWRITE);
  EXPECT_EQ(Contents(platform::RegistryStorePath()), before);
  EXPECT_EQ(QueryString(key, "v"), "old");
  // A value set to what it is changes nothing: there is nothing to write, so nothing fails.
  EXPECT_EQ(SetString(key, "v", "old"), ERROR_SUCCESS);
  HKEY same = nullptr;
  // Creating a key that already exists writes nothing either, so it succeeds while the write is
  // blocked.
  EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Atomic", &same), ERROR_SUCCESS);
  RegCloseKey(same);
  ASSERT_TRUE(RemoveDirectory(blocker.c_str()));
  EXPECT_EQ(SetString(key, "v", "new"), ERROR_SUCCESS);
  EXPECT_EQ(QueryString(key, "v"), "new");
  RegCloseKey(key);
}

TEST_F(RegistryTest, ChangesOfTwoProcessesAreAllKept) {
  // Writes 15 values, named prefix0 to prefix14, through one handle and reports whether every
  // write succeeded.
  auto writeValues = [](const char* prefix) {
    HKEY key = nullptr;
    if (RegCreateKey(HKEY_CURRENT_USER, "Shared", &key) != ERROR_SUCCESS) return false;
    bool ok = true;
    for (int i = 0; i < 15; ++i) ok = ok && SetString(key, (prefix + std::to_string(i)).c_str(), "x") == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
  };
  // The child writes child0 to child14 and exits 0 only if all of them succeeded, while the parent
  // writes its own 15 at the same time.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(writeValues("child") ? 0 : 1);
  EXPECT_TRUE(writeValues("parent"));
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD count = 0;
  char name[32];
  // Counts values by enumerating until the first index that fails.
  for (;;) {
    DWORD nameSize = sizeof name;
    if (RegEnumValue(key, count, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    ++count;
  }
  // 15 + 15 = 30, so neither process's writes overwrote the other's.
  EXPECT_EQ(count, 30u);
  RegCloseKey(key);
}

TEST(RegistryHome, AnotherHomeIsAnotherStore) {
  HKEY key = nullptr;
  {
    platform::ScopedPlatformHome first;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "OnlyInFirst", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // A second scoped home inside the first points the store elsewhere, so the key made in the
    // first is not found.
    platform::ScopedPlatformHome second;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "OnlyInFirst", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  }
}

}  // namespace
