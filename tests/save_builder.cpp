/*
 * Collects a test's choices in memory and turns them into the bytes of a save file when build()
 * runs. Setters for game data write into the section of the slot chosen by data_in(), filed by
 * section id; the others record ids, save indexes, damage or what surrounds the slots. build()
 * asks slot_bytes_of() for each slot, which lays the sections out in physical order and adds their
 * footers, so checksums cover whatever was set last. Calls on the same bytes overwrite each other,
 * so noise() goes before the data a test wants to keep. The ready-made saves and reference
 * functions at the end use the same builder and helpers.
 */
#include "save_builder.h"

#include <algorithm>

namespace quorvel::testing {

namespace {

// The footer fields start here, past the 3968 data bytes: id, checksum, signature and save index.
// slot_bytes_of() writes them, so a poke() at the id, checksum or save index does not reach the
// image.
constexpr std::size_t id_at = 0xFF4;
constexpr std::size_t checksum_at = 0xFF6;
constexpr std::size_t signature_at = 0xFF8;
constexpr std::uint32_t signature = 0x08012025;
constexpr std::size_t save_index_at = 0xFFC;
constexpr std::size_t name_at = 0x00;
constexpr std::size_t name_field = 8;  // 7 characters and room for the end mark
constexpr std::size_t game_code_at = 0xAC;
constexpr std::size_t ruby_sapphire_block_end = 0x890;
constexpr std::size_t section_0_data_end = 3884;
// Bytes of Emerald's Battle Frontier records that a new game sets to 0xFF.
constexpr std::size_t emerald_frontier_marks[] = {0xEE1, 0xEE9};
constexpr std::size_t small_flash_bytes = 0x10000;
// Sections of slot B that fit before the chip's end: 0x10000 bytes hold 16 sections, and slot A
// takes 14 of them.
constexpr std::size_t small_flash_unwrapped = 2;
constexpr std::size_t footer_bytes = 16;
constexpr std::size_t party_size_at = 0x234;
constexpr std::size_t party_at = 0x238;
constexpr std::size_t party_stride = 100;
constexpr std::size_t record_stride = 80;
constexpr std::size_t presence = 18;
constexpr unsigned pc_records = 420;
constexpr std::size_t clock_offset_at = 0x98;
constexpr std::size_t last_update_at = 0xA0;
constexpr std::uint8_t clock_set_bit = 0x20;
// Runs from the offset's first byte to the last update's fifth: 0xA0 + 5 - 0x98 = 13 bytes, the
// three between the two times included.
constexpr std::size_t clock_times_size = last_update_at + 5 - clock_offset_at;
constexpr std::size_t update_day_after_value = 0x38;

// A small fixed generator, so that noise is the same on every machine.
std::uint32_t next(std::uint32_t& state) {
  // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on any platform. The top
  // byte is returned because the low bits of such a generator repeat after short periods. From
  // state 0 the next state is 0x3C6EF35F and the byte 0x3C.
  state = state * 1664525u + 1013904223u;
  return state >> 24;
}

// The bytes of section `id` that its checksum covers, as the game sums them.
std::size_t checksummed_bytes(std::size_t id) {
  // An id of 14 or more also takes the default, so slot_bytes_of() can ask for it. All four sizes
  // are multiples of 4, which folded_sum() needs to cover the last bytes.
  switch (id) {
    case 0: return section_0_data_end;
    case 4: return 3848;
    case 13: return 2000;
    default: return save_builder::data_bytes;
  }
}

// Adds little-endian 32-bit words modulo 2^32, then adds the two halves and drops any carry out of
// 16 bits: a sum of 0x0001FFFF gives 0xFFFF + 1, stored as 0. One to three bytes left over at the
// end are not counted.
std::uint16_t folded_sum(const std::uint8_t* data, std::size_t length) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 4 <= length; i += 4) {
    // The top byte is widened to unsigned before the shift, since a set high bit would not fit in
    // a signed int.
    sum += static_cast<std::uint32_t>(data[i] | data[i + 1] << 8 | data[i + 2] << 16 |
                                      static_cast<std::uint32_t>(data[i + 3]) << 24);
  }
  return static_cast<std::uint16_t>((sum & 0xFFFF) + (sum >> 16));
}

}  // namespace

// The three offsets must be set before the loop over the slots, because clock_set() there writes
// through clock_flag_at_. The game data goes into both slots, and slot A is selected again at the
// end so that later setters reach the newer slot.
save_builder::save_builder(game_family layout_of) {
  const bool emerald = layout_of == game_family::emerald;
  value_at_ = emerald ? 0x464 : 0x408;
  clock_flag_at_ = emerald ? 0x402 : 0x3A6;
  daycare_at_[0] = emerald ? 0x1B0 : 0x11C;
  daycare_at_[1] = emerald ? 0x23C : 0x16C;
  for (slot_data& s : slots_) {
    // Identity order: physical section i holds id i until rotation() or section_ids() changes it.
    for (std::size_t i = 0; i < sections; ++i) s.ids[i] = static_cast<std::uint16_t>(i);
  }
  const std::uint32_t code = layout_of == game_family::ruby_sapphire       ? 0
                             : layout_of == game_family::firered_leafgreen ? 1
                                                                           : 0x5EC0DE42;
  for (slot_id s : {slot_id::a, slot_id::b}) {
    data_in(s);
    player_name(default_player_name);
    game_code(code);
    if (emerald) {
      for (std::size_t at : emerald_frontier_marks) put(0, at, 0xFF);
    }
    party_size(1);
    clock_set().clock_offset(default_clock_offset).last_update(default_last_update);
  }
  save_index(slot_id::a, 1).save_index(slot_id::b, 0);
  data_in(slot_id::a);
}

// One generator state runs through the header, then slot A, then slot B, so a seed fixes all of
// them. The header's bytes are drawn even when no header is wanted, which keeps the slots' noise
// the same with or without nocash_header(). Party PIDs, the value and stored records set earlier
// are lost.
save_builder& save_builder::noise(std::uint32_t seed) {
  std::uint32_t state = seed;
  for (std::uint8_t& b : header_bytes_) b = static_cast<std::uint8_t>(next(state));
  // The loop moves the current slot, so the caller's choice is kept here and restored at the end.
  const slot_id was = current_;
  for (slot_id s : {slot_id::a, slot_id::b}) {
    data_in(s);
    // The name and the game code set so far stay, so a noisy save is still
    // told as the same game.
    auto& info = current().by_id[0];
    std::array<std::uint8_t, name_field> name{};
    std::array<std::uint8_t, 4> code{};
    std::copy_n(info.begin() + name_at, name.size(), name.begin());
    std::copy_n(info.begin() + game_code_at, code.size(), code.begin());
    // So does the game's clock: the offset and the last update, the clock
    // flag and the day of the update.
    auto& values = current().by_id[2];
    std::array<std::uint8_t, clock_times_size> clock{};
    std::copy_n(info.begin() + clock_offset_at, clock.size(), clock.begin());
    // Just this one bit is carried over; the other seven bits of the byte become noise.
    const std::uint8_t flag = values[clock_flag_at_] & clock_set_bit;
    const std::uint8_t day[2] = {values[value_at_ + update_day_after_value],
                                 values[value_at_ + update_day_after_value + 1]};
    for (auto& section : current().by_id) {
      // Stops before the footer, which is written at build time, but also fills the gap between
      // the data area and the footer.
      for (std::size_t i = 0; i < id_at; ++i) section[i] = static_cast<std::uint8_t>(next(state));
    }
    std::copy(name.begin(), name.end(), info.begin() + name_at);
    std::copy(code.begin(), code.end(), info.begin() + game_code_at);
    std::copy(clock.begin(), clock.end(), info.begin() + clock_offset_at);
    values[clock_flag_at_] =
        static_cast<std::uint8_t>((values[clock_flag_at_] & ~clock_set_bit) | flag);
    values[value_at_ + update_day_after_value] = day[0];
    values[value_at_ + update_day_after_value + 1] = day[1];
    // Noise would leave random presence bytes, and so stored records a test never asked for.
    // Clearing them makes pc_record() and daycare() the way to add one.
    for (unsigned n = 0; n < pc_records; ++n) put_storage_byte(n, presence, 0);
    put(4, daycare_at_[0] + presence, 0);
    put(4, daycare_at_[1] + presence, 0);
    party_size(1);
  }
  data_in(was);
  return *this;
}

save_builder& save_builder::nocash_header(bool present) {
  header_ = present;
  return *this;
}

save_builder& save_builder::data_in(slot_id s) {
  current_ = s;
  return *this;
}

// Overwrites all 14 indexes, so physical_save_index() has to come after it.
save_builder& save_builder::save_index(slot_id s, std::uint32_t index) {
  slot(s).save_indexes.fill(index);
  return *this;
}

save_builder& save_builder::physical_save_index(slot_id s, std::size_t physical,
                                                std::uint32_t index) {
  slot(s).save_indexes[physical] = index;
  return *this;
}

// Wraps round the 14 places: with physical 6, id 0 lies at 6, id 7 at 13 and id 8 at 0.
save_builder& save_builder::rotation(slot_id s, std::size_t physical) {
  for (std::size_t i = 0; i < sections; ++i) {
    slot(s).ids[(physical + i) % sections] = static_cast<std::uint16_t>(i);
  }
  return *this;
}

save_builder& save_builder::section_ids(slot_id s, const std::array<std::uint16_t, sections>& ids) {
  slot(s).ids = ids;
  return *this;
}

save_builder& save_builder::trailing(std::vector<std::uint8_t> bytes) {
  trailing_ = std::move(bytes);
  return *this;
}

save_builder& save_builder::length(std::size_t length) {
  length_ = length;
  return *this;
}

// Does no range check: id must be below 14 and offset below 0x1000.
void save_builder::put(std::size_t id, std::size_t offset, std::uint8_t byte) {
  current().by_id[id][offset] = byte;
}

void save_builder::put_u16(std::size_t id, std::size_t offset, std::uint16_t value) {
  put(id, offset, static_cast<std::uint8_t>(value & 0xFF));
  put(id, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

// The PC is one stream through the data areas of sections 5 to 13.
void save_builder::put_storage_byte(unsigned record, std::size_t byte, std::uint8_t value) {
  // The stream starts with 4 bytes before record 0, and a record may cross a section's end. Record
  // 99 starts at 4 + 80 * 99 = 7924, which is section 6 at 3956; its presence byte, 18 further on,
  // is section 7 at 6. Hence bytes are placed one at a time.
  const std::size_t at = 4 + record_stride * record + byte;
  put(5 + at / data_bytes, at % data_bytes, value);
}

save_builder& save_builder::erased(slot_id s) {
  slot(s).erased = true;
  return *this;
}

save_builder& save_builder::bad_checksum(slot_id s, std::size_t id) {
  slot(s).bad_checksums[id] = true;
  return *this;
}

save_builder& save_builder::unsigned_slot(slot_id s) {
  slot(s).signed_sections = false;
  return *this;
}

// Expects a year from 2000 to 2099 and other fields below 100, as a BCD byte holds two digits: 59
// becomes 0x59.
save_builder& save_builder::emulator_clock(unsigned year, unsigned month, unsigned day,
                                           unsigned hour, unsigned minute, unsigned second) {
  const auto bcd = [](unsigned value) {
    return static_cast<std::uint8_t>(value / 10 << 4 | value % 10);
  };
  constexpr unsigned century = 2000;
  constexpr std::uint8_t weekday = 0;
  constexpr std::uint8_t control_24_hours = 0x40;
  footer_ = {bcd(year - century), bcd(month),  bcd(day),    weekday,
             bcd(hour),           bcd(minute), bcd(second), control_24_hours};
  footer_.resize(footer_bytes, 0);
  return *this;
}

// b_written may be at most 14, since build() copies that many sections out of slot B.
save_builder& save_builder::small_flash(std::size_t b_written) {
  small_flash_ = true;
  small_flash_b_ = b_written;
  return *this;
}

// Writes the whole field, so a shorter name leaves nothing of a longer one. Characters past the
// eighth are ignored, and a list of eight leaves no end mark.
save_builder& save_builder::player_name(const std::vector<std::uint8_t>& characters) {
  for (std::size_t i = 0; i < name_field; ++i) {
    put(0, name_at + i, i < characters.size() ? characters[i] : 0xFF);
  }
  return *this;
}

// Copies the name as it stands now, so player_name() comes first and a later game_code() would
// replace the copy's first four bytes. With the default name the game code then reads as
// 0xFFD3BBC7.
save_builder& save_builder::battle_tower_record() {
  auto& info = current().by_id[0];
  std::copy_n(info.begin() + name_at, name_field, info.begin() + game_code_at);
  std::fill(info.begin() + ruby_sapphire_block_end, info.begin() + section_0_data_end, 0);
  return *this;
}

save_builder& save_builder::update_day(std::uint16_t day) {
  put_u16(2, value_at_ + update_day_after_value, day);
  return *this;
}

namespace {

void put_game_time(std::array<std::uint8_t, save_builder::section_bytes>& section, std::size_t at,
                   game_time time) {
  // Taken as unsigned so that a negative day count is stored in two's complement. The default 8588
  // is 0x218C, stored as 8C 21.
  const auto days = static_cast<std::uint16_t>(time.days);
  section[at] = static_cast<std::uint8_t>(days & 0xFF);
  section[at + 1] = static_cast<std::uint8_t>(days >> 8);
  section[at + 2] = static_cast<std::uint8_t>(time.hours);
  section[at + 3] = static_cast<std::uint8_t>(time.minutes);
  section[at + 4] = static_cast<std::uint8_t>(time.seconds);
}

}  // namespace

save_builder& save_builder::clock_offset(game_time offset) {
  put_game_time(current().by_id[0], clock_offset_at, offset);
  return *this;
}

save_builder& save_builder::last_update(game_time time) {
  put_game_time(current().by_id[0], last_update_at, time);
  return *this;
}

save_builder& save_builder::clock_set(bool set) {
  auto& flags = current().by_id[2][clock_flag_at_];
  flags = static_cast<std::uint8_t>(set ? flags | clock_set_bit : flags & ~clock_set_bit);
  return *this;
}

save_builder& save_builder::game_code(std::uint32_t code) {
  for (std::size_t i = 0; i < 4; ++i) {
    // Lowest byte first: 0x5EC0DE42 is stored as 42 DE C0 5E.
    put(0, game_code_at + i, static_cast<std::uint8_t>(code >> (8 * i)));
  }
  return *this;
}

save_builder& save_builder::party_size(std::uint8_t size) {
  put(1, party_size_at, size);
  return *this;
}

// Slots count from 1, so 0 is not allowed; slot 3 lies at 0x238 + 200 = 0x300. The party size is
// not consulted, which lets a test put a PID past the party's end.
save_builder& save_builder::party_pid(unsigned party_slot, std::uint16_t pid_low) {
  put_u16(1, party_at + party_stride * (party_slot - 1), pid_low);
  return *this;
}

save_builder& save_builder::value(std::uint16_t value) {
  put_u16(2, value_at_, value);
  return *this;
}

save_builder& save_builder::daily_state_low(std::uint16_t low) {
  put_u16(2, value_at_ + 2, low);
  return *this;
}

save_builder& save_builder::pc_record(unsigned record, std::uint16_t pid_low,
                                      std::uint8_t presence_value) {
  put_storage_byte(record, 0, static_cast<std::uint8_t>(pid_low & 0xFF));
  put_storage_byte(record, 1, static_cast<std::uint8_t>(pid_low >> 8));
  put_storage_byte(record, presence, presence_value);
  return *this;
}

// `which` is 1 or 2 and indexes the two offsets chosen by the constructor.
save_builder& save_builder::daycare(unsigned which, std::uint16_t pid_low,
                                    std::uint8_t presence_value) {
  const std::size_t at = daycare_at_[which - 1];
  put_u16(4, at, pid_low);
  put(4, at + presence, presence_value);
  return *this;
}

save_builder& save_builder::poke(std::size_t id, std::size_t offset, std::uint8_t byte) {
  put(id, offset, byte);
  return *this;
}

std::vector<std::uint8_t> save_builder::slot_bytes_of(slot_id s) const {
  const slot_data& data = slot(s);
  // Erasure wins over ids, checksums, indexes and data set for the slot.
  if (data.erased) return std::vector<std::uint8_t>(slot_bytes, 0xFF);
  std::vector<std::uint8_t> bytes;
  for (std::size_t physical = 0; physical < sections; ++physical) {
    std::array<std::uint8_t, section_bytes> block{};
    // The low byte alone picks the data, while the footer keeps the full u16: an id of 0x0105
    // stores section 5's data. A low byte of 14 or more leaves the block zero, with a checksum of
    // 0.
    const std::size_t id = data.ids[physical] & 0xFF;
    if (id < sections) block = data.by_id[id];
    block[id_at] = static_cast<std::uint8_t>(data.ids[physical] & 0xFF);
    block[id_at + 1] = static_cast<std::uint8_t>(data.ids[physical] >> 8);
    // Summed over the block as it will be stored, so data changed by any setter still gets a
    // matching checksum.
    std::uint16_t sum = folded_sum(block.data(), checksummed_bytes(id));
    // Wraps from 0xFFFF to 0, which still differs from the right sum.
    if (id < sections && data.bad_checksums[id]) ++sum;
    block[checksum_at] = static_cast<std::uint8_t>(sum & 0xFF);
    block[checksum_at + 1] = static_cast<std::uint8_t>(sum >> 8);
    for (std::size_t i = 0; i < 4; ++i) {
      if (data.signed_sections) block[signature_at + i] = static_cast<std::uint8_t>(signature >> (8 * i));
      block[save_index_at + i] = static_cast<std::uint8_t>(data.save_indexes[physical] >> (8 * i));
    }
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  return bytes;
}

std::vector<std::uint8_t> save_builder::build() const {
  std::vector<std::uint8_t> image;
  if (header_) {
    static const char magic[] = "NocashGBA";
    image.assign(header_bytes_.begin(), header_bytes_.end());
    // Copies nine characters without the terminating zero; the rest of the header stays as noise()
    // left it, or zero.
    std::copy(magic, magic + 9, image.begin());
  }
  // Slot offsets below count from here, which is 76 with a header and 0 without.
  const std::size_t start = image.size();
  for (slot_id s : {slot_id::a, slot_id::b}) {
    const std::vector<std::uint8_t> bytes = slot_bytes_of(s);
    image.insert(image.end(), bytes.begin(), bytes.end());
  }
  if (small_flash_) {
    // The chip keeps only its first 64 KiB; the part of slot B written past
    // them lands again at its start, over slot A.
    const std::vector<std::uint8_t> b(image.begin() + static_cast<std::ptrdiff_t>(start + slot_bytes),
                                      image.end());
    image.resize(start + small_flash_bytes);
    // Section 2 lands on section 0 of slot A, and so on. With b_written 5, sections 2 to 4 cover
    // places 0 to 2; with 14, only places 12 and 13 of slot A survive.
    for (std::size_t physical = small_flash_unwrapped; physical < small_flash_b_; ++physical) {
      std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(physical * section_bytes), section_bytes,
                  image.begin() + static_cast<std::ptrdiff_t>(
                                      start + (physical - small_flash_unwrapped) * section_bytes));
    }
    // With 0 or 1 sections written, the rest of slot B's room on the chip reads as erased flash.
    if (small_flash_b_ < small_flash_unwrapped) {
      std::fill(image.begin() + static_cast<std::ptrdiff_t>(start + slot_bytes +
                                                            small_flash_b_ * section_bytes),
                image.end(), 0xFF);
    }
  }
  image.insert(image.end(), trailing_.begin(), trailing_.end());
  // The length counts the header and trailing bytes but not the footer, which is added afterwards
  // so that it stays last. A length of 0 means no change.
  if (length_ != 0) image.resize(length_);
  image.insert(image.end(), footer_.begin(), footer_.end());
  return image;
}

// Finds the first physical section whose id has this low byte; the id must be present in the slot.
// It works from the layout alone, so it takes no account of length() or of slot A sections that a
// small flash has overwritten.
std::size_t save_builder::section_offset(slot_id s, std::size_t id) const {
  const auto& ids = slot(s).ids;
  std::size_t physical = 0;
  while (physical < sections && (ids[physical] & 0xFF) != id) ++physical;
  const std::size_t start = header_ ? header_bytes : 0;
  if (small_flash_ && s == slot_id::b && physical >= small_flash_unwrapped) {
    return start + (physical - small_flash_unwrapped) * section_bytes;
  }
  return start + (s == slot_id::b ? slot_bytes : 0) + physical * section_bytes;
}

std::size_t save_builder::value_offset_in_image() const {
  // Follows the slot last chosen with data_in(). In everywhere_save() id 2 of slot B is at
  // physical 8, so the value lies at 76 + 0xE000 + 0x8000 + 0x464 = 91312.
  return section_offset(current_, 2) + value_at_;
}

std::size_t save_builder::checksum_offset_in_image() const {
  return section_offset(current_, 2) + checksum_at;
}

// The value is the high half and the u16 after it the low half, each stored low byte first:
// party_of_one() gives 0x11110B0E.
std::uint32_t save_builder::daily_state() const {
  const auto& values = current().by_id[2];
  std::uint32_t state = 0;
  for (std::size_t i = 0; i < 2; ++i) {
    state |= static_cast<std::uint32_t>(values[value_at_ + i]) << (16 + 8 * i);
    state |= static_cast<std::uint32_t>(values[value_at_ + 2 + i]) << (8 * i);
  }
  return state;
}

save_builder everywhere_save() {
  save_builder save;
  save.noise(99).nocash_header().trailing(std::vector<std::uint8_t>(0x4000, 0xA5));
  save.save_index(slot_id::a, 41).save_index(slot_id::b, 42).rotation(slot_id::b, 6);
  // From here the setters reach slot B alone; slot A keeps its noise, its party of one and the
  // default game code.
  save.data_in(slot_id::b).game_code(0x00C0FFEE).party_size(4).value(0xC0DE);
  save.party_pid(1, 0x5A31).party_pid(3, 0xC0DE).party_pid(5, 0xC0DE);
  // Records 99 and 347 both begin 12 bytes before a section's data ends, so their PID and presence
  // byte fall in different sections.
  save.pc_record(99, 0xC0DE, 0x80).pc_record(347, 0xC0DE).pc_record(200, 0xC0DE, 0);
  save.daycare(1, 0xC0DE, 0).daycare(2, 0xC0DE);
  return save;
}

save_builder party_of_one() {
  save_builder save;
  save.noise(28).value(0x1111).daily_state_low(0x0B0E).party_pid(1, 0x5A31);
  return save;
}

// All six start from identical bytes, so a difference between two cases comes from the calls
// below.
party_of_one_clocks party_of_one_clock_cases() {
  party_of_one_clocks saves{party_of_one(), party_of_one(), party_of_one(),
                            party_of_one(), party_of_one(), party_of_one()};
  saves.not_set.clock_set(false);
  // The cartridge's clock is offset plus game time: 14:00 + 10:00 is day 1 at 00:00, and day 1 is
  // 2000-01-01.
  saves.stopped.clock_offset({0, 14, 0, 0}).last_update({0, 10, 0, 0});
  // Moves the last update's time to day 1 while the update day in section 2 stays 0.
  saves.turned.last_update({1, 6, 0, 0});
  saves.near_the_end.clock_offset({100, 14, 0, 0}).update_day(32765);
  saves.last_day.clock_offset({100, 14, 0, 0}).update_day(32767);
  // 2000 to 2099 has 36525 days, and 8588 + 27937 = 36525, so two more days remain after this one.
  saves.near_2099.update_day(27935);
  return saves;
}

// Day 0 returns the state unchanged. From state 1, one step gives 0x41C67EA6, whose high half,
// 0x41C6, is that day's value.
std::uint32_t reference_state_on_day(std::uint32_t state, unsigned day) {
  for (unsigned d = 0; d < day; ++d) state = state * 1103515245u + 12345u;
  return state;
}

std::uint16_t reference_value_on_day(std::uint32_t state, unsigned day) {
  return static_cast<std::uint16_t>(reference_state_on_day(state, day) >> 16);
}

// Reads the full 3968 bytes, so it agrees with the stored checksum for sections whose size is the
// default one, such as section 2 with the value.
std::uint16_t reference_checksum(const std::uint8_t* data_area) {
  return folded_sum(data_area, save_builder::data_bytes);
}

std::vector<std::uint8_t> savestate_file(savestate_start start) {
  constexpr std::size_t state_bytes = 0x9000;
  std::vector<std::uint8_t> magic;
  switch (start) {
    case savestate_start::gzip:
      magic = {0x1F, 0x8B, 0x08};  // gzip's magic, and deflate
      break;
    case savestate_start::png:
      magic = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
      break;
    case savestate_start::mgba:
      magic = {0x07, 0x00, 0x00, 0x01};  // 0x01000000 and the state's version, 7
      break;
  }
  // Grows the few magic bytes to 0x9000, filling with zeros.
  magic.resize(state_bytes, 0);
  return magic;
}

}  // namespace quorvel::testing
