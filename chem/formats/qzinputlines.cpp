#include "chem/formats/qzinputlines.h"

#include <array>  // for std::array

#include "foundation/qzstream.h"  // for QZPlatform::qzistream

namespace QZChem {

namespace {

// Where one stream's last reader call stopped. The stream address is only compared, never
// followed: a stream made later at the same address starts at byte 0, or its position would have
// to match exactly.
struct Stop {
  const QZPlatform::qzistream* stream = nullptr;
  int64_t position = -1;
  uint64_t lines = 0;
  int64_t start = 0;
  std::optional<int64_t> carried;
  uint64_t used = 0;
};

constexpr size_t kRemembered = 4;

struct Stops {
  std::array<Stop, kRemembered> slots;
  uint64_t clock = 0;
};

Stops& ThreadStops() {
  thread_local Stops stops;
  return stops;
}

}  // namespace

QZInputLines::QZInputLines(QZPlatform::qzistream& input) : input_(input) {
  const int64_t here = input.Tell();
  start_ = here;
  for (const Stop& stop : ThreadStops().slots) {
    if (stop.stream != &input || stop.position != here || here == 0) continue;
    lines_ = stop.lines;
    start_ = stop.start;
    carried_ = stop.carried;
    return;
  }
}

QZInputLines::~QZInputLines() {
  Stops& stops = ThreadStops();
  Stop* slot = &stops.slots[0];
  for (Stop& stop : stops.slots) {
    if (stop.stream == &input_) {
      slot = &stop;
      break;
    }
    if (stop.used < slot->used) slot = &stop;
  }
  *slot = Stop{&input_, input_.Tell(), lines_, start_, carried_, ++stops.clock};
}

std::string QZInputLines::LastLine() const {
  std::string text = "line " + std::to_string(lines_);
  if (start_ != 0) text += " after byte " + std::to_string(start_);
  return text;
}

}  // namespace QZChem
