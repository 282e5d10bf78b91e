// The element colour table of Maestro entries.
#include "maestro/qzmaestroelementcolors.h"

namespace QZMaestro {
namespace {

// Indexed by atomic number; entry 0 also stands for every number outside the table.
constexpr const char* kElementColors[119] = {
    "A0A0A0",                                                                        // 0
    "FFFFFF", "FF6BB5", "FF6B6B", "FF6BFF", "2EFF2E", "808080", "2E2EFF", "FF2E2E",  // 1-8
    "6BFFB5", "FF6BB5", "FF6B6B", "FF6BFF", "FFCB2E", "FF962E", "CC0066", "FFFF6B",  // 9-16
    "008C00", "FF6BB5", "FF6B6B", "FF6BFF", "E6E6E6", "BFC2C7", "A6A6AB", "8A99C7",  // 17-24
    "9C7AC7", "E54D00", "4D33CC", "00CC66", "CC4D1A", "7D80B0", "FFCB2E", "FFCB2E",  // 25-32
    "FF906B", "FF906B", "8C0000", "FF6BB5", "FF6B6B", "FF6BFF", "94FFFF", "94E0E0",  // 33-40
    "73C2C9", "54B5B5", "3B9E9E", "248F8F", "0A7D8C", "006985", "C0C0C0", "FFD98F",  // 41-48
    "FFCB2E", "FFCB2E", "FFCB2E", "FF906B", "FF2EFF", "FF6BB5", "FF6B6B", "FF6BFF",  // 49-56
    "70D4FF", "FFFFC7", "D9FFC7", "C7FFC7", "A3FFC7", "8FFFC7", "61FFC7", "45FFC7",  // 57-64
    "30FFC7", "1FFFC7", "00FF9C", "00E675", "00D452", "00BF38", "00AB24", "4DC2FF",  // 65-72
    "4DA6FF", "2194D6", "267DAB", "266696", "175487", "D0D0E0", "FFD123", "B8B8D0",  // 73-80
    "FFCB2E", "FFCB2E", "FFCB2E", "FFCB2E", "FF906B", "FF6BB5", "FF6B6B", "FF6BFF",  // 81-88
    "70ABFA", "00BAFF", "00A1FF", "008FFF", "0080FF", "006BFF", "545CF2", "785CE3",  // 89-96
    "8A4FE3", "A136D4", "B31FD4", "B31FBA", "B30DA6", "B30DA6", "C70066", "404040",  // 97-104
    "404040", "404040", "E11EE1", "E11EE1", "E11EE1", "E11EE1", "E11EE1", "E11EE1",  // 105-112
    "E11EE1", "E11EE1", "E11EE1", "E11EE1", "E11EE1", "E11EE1",                      // 113-118
};

}  // namespace

// The result points to a string literal, which lives as long as the program: callers neither free
// it nor need to copy it, and it is never null.
const char* MaestroElementColor(int64_t atomic_number) {
  // Tested on the full 64-bit value before it serves as an index, so negative and huge numbers
  // cannot reach the table: -1, 0 and 119 all give "A0A0A0". The limit 118 is the table's last
  // index and has to change together with its size of 119.
  if (atomic_number < 1 || atomic_number > 118) return kElementColors[0];
  // No offset is needed, because entry 0 is taken by the fallback: 6 gives "808080", 8 gives
  // "FF2E2E" and 118 gives the last entry, "E11EE1".
  return kElementColors[atomic_number];
}

}  // namespace QZMaestro
