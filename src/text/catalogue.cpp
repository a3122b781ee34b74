#include "text/catalogue.h"

#include <cstring>

#include "text/plural.h"

namespace quorvel {

namespace {

// A .mo file, every number in it a u32 of the byte order its magic number is
// written in (msgfmt writes the machine's own):
//
//   offset  field
//        0  magic number, 0x950412DE
//        4  revision, 0 (1 adds strings of <inttypes.h> macros, which the tool has none of)
//        8  N, the number of entries
//       12  where the table of originals begins
//       16  where the table of translations begins
//       20  the number of slots of the hash table (may be 0)
//       24  where the hash table begins
//
// Each table holds N descriptors of two u32, a string's length and then its
// offset; a NUL follows each string. The originals are sorted by their keys,
// the first the header's "". The hash table (u32 slots) is not needed to look
// a key up in the sorted originals, and is only checked to lie in the file.
constexpr std::size_t magic_offset = 0;
constexpr std::size_t revision_offset = 4;
constexpr std::size_t count_offset = 8;
constexpr std::size_t originals_offset = 12;
constexpr std::size_t translations_offset = 16;
constexpr std::size_t hash_size_offset = 20;
constexpr std::size_t hash_offset = 24;
constexpr std::size_t header_size = 28;
constexpr std::size_t descriptor_size = 8;
constexpr std::size_t descriptor_length = 0;
constexpr std::size_t descriptor_offset = 4;
constexpr std::size_t hash_slot_size = 4;

constexpr std::uint32_t magic = 0x950412DE;
constexpr std::uint32_t swapped_magic = 0xDE120495;
constexpr std::uint32_t supported_revision = 0;

// What joins a context and its English in an original's key, and the forms of
// a plural entry.
constexpr char context_joint = '\x04';
constexpr char forms_joint = '\0';

// The header is lines "Name: value"; of them the two that change how the
// catalogue is read.
constexpr std::string_view content_type_field = "Content-Type:";
constexpr std::string_view plural_forms_field = "Plural-Forms:";
constexpr std::string_view charset_parameter = "charset=";
constexpr std::string_view utf8_charset = "utf-8";

std::uint32_t u32_at(std::string_view bytes, std::size_t at, bool big_endian) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t byte = big_endian ? i : 3 - i;
    value = value << 8 | static_cast<unsigned char>(bytes[at + byte]);
  }
  return value;
}

// The string that the descriptor `index` of the table at `table` names, or
// nothing when it or its NUL lies past the end.
std::optional<std::string_view> string_at(std::string_view bytes, std::uint64_t table,
                                          std::uint64_t index, bool big_endian) {
  const std::uint64_t descriptor = table + index * descriptor_size;
  if (descriptor + descriptor_size > bytes.size()) return std::nullopt;
  const std::uint64_t length =
      u32_at(bytes, static_cast<std::size_t>(descriptor + descriptor_length), big_endian);
  const std::uint64_t offset =
      u32_at(bytes, static_cast<std::size_t>(descriptor + descriptor_offset), big_endian);
  if (offset + length >= bytes.size() || bytes[static_cast<std::size_t>(offset + length)] != 0) {
    return std::nullopt;
  }
  return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// An entry's key: its original up to the NUL before a plural's many.
std::string_view key_of(std::string_view original) {
  return original.substr(0, original.find(forms_joint));
}

std::size_t form_count(std::string_view translation) {
  std::size_t count = 1;
  for (const char c : translation) count += c == forms_joint ? 1 : 0;
  return count;
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  }
  return true;
}

// The value of the header's field `name` (with its colon), or nothing.
std::optional<std::string_view> header_field(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const std::size_t end = header.find('\n');
    const std::string_view line = header.substr(0, end);
    if (line.substr(0, name.size()) == name) return line.substr(name.size());
    if (end == std::string_view::npos) break;
    header.remove_prefix(end + 1);
  }
  return std::nullopt;
}

// Whether a Content-Type value, "text/plain; charset=UTF-8", is of UTF-8.
bool is_utf8_content(std::string_view content_type) {
  const std::size_t at = content_type.find(charset_parameter);
  if (at == std::string_view::npos) return false;
  std::string_view charset = content_type.substr(at + charset_parameter.size());
  charset = charset.substr(0, charset.find_first_of("; \t\r"));
  return same_ignoring_case(charset, utf8_charset);
}

// -1, 0 or 1 as `key` sorts before, with or after `context` '\x04' `english`
// (`english` alone when `context` is null), byte by byte as unsigned, as
// msgfmt sorts the keys.
int compare_key(std::string_view key, const char* context, std::string_view english) {
  if (context != nullptr) {
    const std::string_view prefix = context;
    const int head = key.substr(0, prefix.size()).compare(prefix);
    if (head != 0 || key.size() < prefix.size()) return head != 0 ? head : -1;
    key.remove_prefix(prefix.size());
    if (key.empty()) return -1;
    if (key.front() != context_joint) {
      return static_cast<unsigned char>(key.front()) < static_cast<unsigned char>(context_joint)
                 ? -1
                 : 1;
    }
    key.remove_prefix(1);
  }
  return key.compare(english);
}

}  // namespace

std::optional<catalogue> catalogue::take(std::string_view mo) {
  if (mo.size() < header_size) return std::nullopt;
  const std::uint32_t written_magic = u32_at(mo, magic_offset, false);
  if (written_magic != magic && written_magic != swapped_magic) return std::nullopt;
  const bool big_endian = written_magic == swapped_magic;
  if (u32_at(mo, revision_offset, big_endian) != supported_revision) return std::nullopt;
  const std::uint64_t count = u32_at(mo, count_offset, big_endian);
  const std::uint64_t originals = u32_at(mo, originals_offset, big_endian);
  const std::uint64_t translations = u32_at(mo, translations_offset, big_endian);
  const std::uint64_t hash_slots = u32_at(mo, hash_size_offset, big_endian);
  const std::uint64_t hash = u32_at(mo, hash_offset, big_endian);
  if (hash_slots != 0 && hash + hash_slots * hash_slot_size > mo.size()) return std::nullopt;
  if (originals + count * descriptor_size > mo.size() ||
      translations + count * descriptor_size > mo.size()) {
    return std::nullopt;
  }

  catalogue taken;
  std::optional<std::string_view> header;
  taken.entries_.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> original = string_at(mo, originals, i, big_endian);
    const std::optional<std::string_view> translation = string_at(mo, translations, i, big_endian);
    if (!original || !translation) return std::nullopt;
    const std::string_view key = key_of(*original);
    if (key.empty() && i == 0) {
      header = *translation;
      continue;
    }
    if (!taken.entries_.empty() && !(key_of(taken.entries_.back().original) < key)) {
      return std::nullopt;
    }
    if (key.empty()) return std::nullopt;
    taken.entries_.push_back({*original, *translation});
  }

  if (header) {
    const std::optional<std::string_view> content_type = header_field(*header, content_type_field);
    if (content_type && !is_utf8_content(*content_type)) return std::nullopt;
    const std::optional<std::string_view> plural_forms = header_field(*header, plural_forms_field);
    if (plural_forms) {
      std::optional<plural_rule> rule = plural_rule::from_header(*plural_forms);
      if (!rule) return std::nullopt;
      taken.rule_ = std::move(*rule);
    }
  }
  for (const entry& e : taken.entries_) {
    const bool is_plural = e.original.size() != key_of(e.original).size();
    if (is_plural && form_count(e.translation) != taken.rule_.forms()) return std::nullopt;
  }
  return taken;
}

const catalogue::entry* catalogue::find(const char* context, const char* english) const {
  const std::string_view wanted = english;
  std::size_t low = 0;
  std::size_t high = entries_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = compare_key(key_of(entries_[middle].original), context, wanted);
    if (order == 0) return &entries_[middle];
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return nullptr;
}

const char* catalogue::tr(const char* english) const { return tr_c(nullptr, english); }

const char* catalogue::tr_c(const char* context, const char* english) const {
  if (entries_.empty()) return english;
  const entry* found = find(context, english);
  // Each string of the catalogue is followed by its NUL.
  return found != nullptr && !found->translation.empty() ? found->translation.data() : english;
}

const char* catalogue::tr_n(const char* one, const char* many, std::uint64_t n) const {
  return plural(nullptr, one, many, n);
}

const char* catalogue::tr_nc(const char* context, const char* one, const char* many,
                             std::uint64_t n) const {
  return plural(context, one, many, n);
}

const char* catalogue::plural(const char* context, const char* one, const char* many,
                              std::uint64_t n) const {
  const char* english = quorvel::plural(n, one, many);
  if (entries_.empty()) return english;
  const entry* found = find(context, one);
  if (found == nullptr || found->original.size() == key_of(found->original).size()) {
    return english;
  }
  const std::optional<unsigned> form = rule_.form(n);
  if (!form) return english;
  std::string_view forms = found->translation;
  for (unsigned skipped = 0; skipped < *form; ++skipped) {
    forms.remove_prefix(forms.find(forms_joint) + 1);
  }
  // Each form ends at a NUL: the one between forms, or the string's own.
  return forms.empty() || forms.front() == forms_joint ? english : forms.data();
}

const catalogue& english_catalogue() {
  static const catalogue english;
  return english;
}

}  // namespace quorvel
