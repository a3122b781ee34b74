#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "save/byte_view.h"
#include "save/game_profile.h"
#include "save/slots.h"

namespace quorvel {

// Where a PC storage record sits in the PC: box 1..14, row 1..5, slot 1..6.
struct box_place {
  unsigned box = 0;
  unsigned row = 0;
  unsigned slot = 0;
};

// Record n of the storage stream (0..419), placed in the PC's 6 x 5 grid.
box_place place_of_record(unsigned record);

// Where the scan found a creature: a party slot, a place in the PC or one of
// the two Day Care places.
struct creature_place {
  enum class kind { party, box, daycare };

  kind where = kind::party;
  unsigned party_slot = 0;  // party: 1..6
  box_place box{};          // box
  unsigned daycare = 0;     // daycare: 1 for the first place, 2 for the second

  static creature_place in_party(unsigned slot);
  static creature_place in_box(box_place place);
  static creature_place at_daycare(unsigned which);
};

bool operator==(const creature_place& a, const creature_place& b);

// A creature the scan examines and the low half of its PID.
struct creature {
  creature_place place;
  std::uint16_t pid_low = 0;
};

// The low half of a record's PID: byte 0 plus 256 times byte 1.
std::uint16_t pid_low(byte_view record);

// The party size of section 1, or nothing if it is above 6. A party of 0 is a
// save made before the first creature, which the game loads (eight real Ruby
// and Emerald saves looked at; one among the tests' real saves).
std::optional<unsigned> party_size_of(const mapped_save& save);

// The Quorvel value at the profile's offset in section 2.
std::uint16_t read_value(const mapped_save& save, const game_profile& profile);

// Every creature the scan examines, in the order it reports them: the party
// slots within `party_size` (no presence test), then the PC records in storage
// order and the two Day Care records, each of those only when present.
std::vector<creature> examined_creatures(const mapped_save& save, const game_profile& profile,
                                         unsigned party_size);

// The places of `creatures` whose PID low half equals `value`, in their order;
// a creature is named once for every place that holds it.
std::vector<creature_place> matching_places(const std::vector<creature>& creatures,
                                            std::uint16_t value);

}  // namespace quorvel
