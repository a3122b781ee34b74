// The files of a Windows system, through the wide (UTF-16) API, so that a
// path of any characters opens: the tool's UTF-8 paths are turned back into
// the UTF-16 they came from.

#include <windows.h>

#include <cstdint>
#include <memory>

#include "system/system_io.h"
#include "system/temp_name.h"
#include "system/whole_read.h"
#include "system/windows_text.h"
#include "words/format.h"

namespace quorvel {

const path_rules machine_paths = windows_paths;

namespace {

// The most bytes one ReadFile or WriteFile call is asked for.
constexpr DWORD largest_transfer = 1u << 30;

// How often a new temp name is drawn when one is taken already.
constexpr int temp_name_attempts = 100;
constexpr std::size_t temp_suffix_length = 6;
constexpr char temp_suffix_characters[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// A name has at most 255 UTF-16 units; behind the long-path prefix the path
// as a whole has no limit the tool could reach first.
constexpr path_limits windows_limits{"\\/:", 255, 0, name_units::utf16};

// The prefix under which a full path may be longer than MAX_PATH; a UNC path
// (\\server\share\...) takes its form after "UNC".
constexpr std::wstring_view long_path_prefix = L"\\\\?\\";
constexpr std::wstring_view long_unc_prefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view unc_start = L"\\\\";

// The system's text for error `code`, without its line end.
std::string system_message(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? utf8_from_wide(std::wstring_view(text, length)) : "";
  if (text != nullptr) ::LocalFree(text);
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n')) {
    message.pop_back();
  }
  if (message.empty()) message = format("Error %lu", static_cast<unsigned long>(code));
  return message;
}

std::string last_error() { return system_message(::GetLastError()); }

// `path` as the file API takes it. A path whose full form reaches MAX_PATH
// opens only as that full form behind the long-path prefix; any other is
// passed as it is.
std::wstring system_path(const std::string& path) {
  const std::wstring wide = wide_from_utf8(path);
  if (wide.empty() || wide.compare(0, long_path_prefix.size(), long_path_prefix) == 0) return wide;
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed <= MAX_PATH) return wide;  // 0 too: the call failed; the open tells why
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return wide;
  full.resize(length);
  if (full.compare(0, unc_start.size(), unc_start) == 0) {
    // \\server\share\... ; device paths (\\.\, \\?\) are left alone.
    if (full.size() > 2 && (full[2] == L'.' || full[2] == L'?')) return wide;
    return std::wstring(long_unc_prefix) + full.substr(unc_start.size());
  }
  return std::wstring(long_path_prefix) + full;
}

// Closes a handle when it goes out of scope, unless closed first.
class handle {
 public:
  explicit handle(HANDLE h) : h_(h) {}
  handle(const handle&) = delete;
  handle& operator=(const handle&) = delete;
  ~handle() {
    if (valid()) ::CloseHandle(h_);
  }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  // Closes now and tells whether the system reported the close as clean.
  bool close() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

// A file on a disk that is neither a directory nor a device: a console, a
// pipe, a serial port or a raw volume is refused.
bool is_regular_file(HANDLE file) {
  if (::GetFileType(file) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) return false;
  return (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

DWORD transfer_size(std::size_t left) {
  return left < largest_transfer ? static_cast<DWORD>(left) : largest_transfer;
}

bool read_fully(HANDLE file, std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    DWORD got = 0;
    if (!::ReadFile(file, data + done, transfer_size(size - done), &got, nullptr) || got == 0) {
      return false;
    }
    done += got;
  }
  return true;
}

bool write_fully(HANDLE file, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    DWORD put = 0;
    if (!::WriteFile(file, data + done, transfer_size(size - done), &put, nullptr)) return false;
    if (put == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    done += put;
  }
  return true;
}

// A suffix for a temp name, different on each call and in each process.
std::string temp_suffix() {
  static std::uint64_t state = [] {
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return static_cast<std::uint64_t>(counter.QuadPart) ^
           static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32 ^ ::GetTickCount64();
  }();
  // One step of splitmix64.
  state += 0x9E3779B97F4A7C15u;
  std::uint64_t mixed = state;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
  mixed ^= mixed >> 31;
  constexpr std::uint64_t choices = sizeof temp_suffix_characters - 1;
  std::string suffix;
  for (std::size_t i = 0; i < temp_suffix_length; ++i) {
    suffix += temp_suffix_characters[mixed % choices];
    mixed /= choices;
  }
  return suffix;
}

// Ctrl-C, Ctrl-Break and a closed console window (a logoff, a shutdown) end
// the process from a thread that the system starts for the console's
// handlers. While the copy's temp file exists, that thread waits here until
// the file has been renamed or removed, and then lets the system's own handler
// end the process: so an interrupt never leaves the file behind. (A closed
// window gives the handlers five seconds, far more than a save's write takes.)
SRWLOCK temp_file_lock = SRWLOCK_INIT;
bool temp_file_held = false;

BOOL WINAPI wait_for_the_temp_file(DWORD) {
  ::AcquireSRWLockShared(&temp_file_lock);
  ::ReleaseSRWLockShared(&temp_file_lock);
  return FALSE;
}

void hold_interrupts() {
  if (temp_file_held) return;  // held for an earlier file: the lock is not taken twice
  ::AcquireSRWLockExclusive(&temp_file_lock);
  temp_file_held = true;
  ::SetConsoleCtrlHandler(wait_for_the_temp_file, TRUE);
}

// The lock goes first: the system may keep its list of handlers locked while
// ours waits, and the handler could not be taken off that list before then.
void release_interrupts() {
  if (!temp_file_held) return;
  temp_file_held = false;
  ::ReleaseSRWLockExclusive(&temp_file_lock);
  ::SetConsoleCtrlHandler(wait_for_the_temp_file, FALSE);
}

// `time` as this computer's clock showed it then, by the time zone's rules
// for that date (summer time included, not today's); none when Windows cannot
// tell it.
std::optional<wall_time> local_wall_time(const FILETIME& time) {
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  if (!::FileTimeToSystemTime(&time, &utc) ||
      !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    return std::nullopt;
  }
  return wall_time_of(
      {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond});
}

}  // namespace

clock_now now_on_this_machine() {
  // A FILETIME counts 100 ns intervals since 1601-01-01 00:00:00 UTC.
  constexpr std::int64_t ticks_per_second = 10000000;
  constexpr std::int64_t seconds_1601_to_1970 = 11644473600;
  FILETIME ticks{};
  ::GetSystemTimeAsFileTime(&ticks);
  const std::int64_t since_1601 =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks.dwHighDateTime) << 32 |
                                ticks.dwLowDateTime) /
      ticks_per_second;
  clock_now now;
  now.instant = since_1601 - seconds_1601_to_1970;
  now.local = local_wall_time(ticks).value_or(now.instant);
  // The zone's offset at an instant, by the rules for that date.
  now.zone = [](std::int64_t at) -> std::int64_t {
    const auto since = static_cast<std::uint64_t>((at + seconds_1601_to_1970) * ticks_per_second);
    FILETIME when{};
    when.dwLowDateTime = static_cast<DWORD>(since & 0xFFFFFFFFu);
    when.dwHighDateTime = static_cast<DWORD>(since >> 32);
    const std::optional<wall_time> local = local_wall_time(when);
    return local ? *local - at : 0;
  };
  return now;
}

namespace {

// A save opened for reading, as read_opened_whole reads it.
struct opened_save {
  HANDLE file;

  file_told told() const {
    if (!is_regular_file(file)) {
      return {file_status::failure(system_message(ERROR_INVALID_FUNCTION)), {}};
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) return {file_status::failure(last_error()), {}};
    if (size.QuadPart < 0) return {file_status::failure(system_message(ERROR_INVALID_DATA)), {}};
    // Windows keeps no permission bits: a copy gets what its folder gives.
    FILETIME written{};
    const std::optional<wall_time> modified =
        ::GetFileTime(file, nullptr, nullptr, &written) ? local_wall_time(written) : std::nullopt;
    return {file_status::success(),
            {static_cast<std::uintmax_t>(size.QuadPart), std::nullopt, modified}};
  }
  bool read_all(std::uint8_t* data, std::size_t size) const { return read_fully(file, data, size); }
  static std::string reason() { return last_error(); }
  static std::string too_large() { return system_message(ERROR_FILE_TOO_LARGE); }
  static std::string no_memory() { return system_message(ERROR_NOT_ENOUGH_MEMORY); }
};

}  // namespace

file_status system_files::read_whole(const std::string& path, std::uintmax_t largest,
                                     file_bytes& bytes, file_info& info) {
  // Others may hold the save open (an emulator, for one): share every access.
  handle file(::CreateFileW(system_path(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return file_status::failure(last_error());
  return read_opened_whole(opened_save{file.get()}, largest, bytes, info);
}

bool system_files::exists(const std::string& path) {
  return ::GetFileAttributesW(system_path(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

file_status system_files::write_temp_beside(const std::string& target, byte_view bytes,
                                            permission_bits, std::string& temp_path) {
  temp_path.clear();
  hold_interrupts();
  for (int attempt = 0; attempt < temp_name_attempts; ++attempt) {
    const std::string candidate = temp_path_beside(target, "." + temp_suffix(), windows_limits);
    handle file(::CreateFileW(system_path(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
      if (::GetLastError() == ERROR_FILE_EXISTS) continue;
      const std::string reason = last_error();
      release_interrupts();
      return file_status::failure(reason);
    }
    temp_path = candidate;
    if (!write_fully(file.get(), bytes.data(), bytes.size()) || !::FlushFileBuffers(file.get())) {
      return file_status::failure(last_error());
    }
    if (!file.close()) return file_status::failure(last_error());
    return file_status::success();
  }
  release_interrupts();
  return file_status::failure(system_message(ERROR_FILE_EXISTS));
}

write_outcome system_files::replace(const std::string& from, const std::string& to) {
  if (!::MoveFileExW(system_path(from).c_str(), system_path(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return write_outcome::failure(last_error());  // the temp file is removed next
  }
  release_interrupts();
  return write_outcome::saved();
}

file_status system_files::remove(const std::string& path) {
  // A file already gone has left nothing behind.
  const bool gone =
      ::DeleteFileW(system_path(path).c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
  const std::string reason = gone ? std::string() : last_error();
  release_interrupts();
  return gone ? file_status::success() : file_status::failure(reason);
}

std::string windows_display_language() {
  // The language of Windows' own menus and messages, else the user's locale.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID display = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (::LCIDToLocaleName(display, name, LOCALE_NAME_MAX_LENGTH, 0) > 0) {
    return utf8_from_wide(name);
  }
  if (::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0) return utf8_from_wide(name);
  return {};
}

}  // namespace quorvel
