// Times the molecule screen of type 1 (Molecule, the default), 2 (MDL) or 3 (SMARTS) of every molecule of a
// SMILES file (the first tab- or blank-separated field of each line): each molecule is prepared on
// a copy and its bits are set, as a database screens its targets. Molecules are read before the
// clock starts.
// Usage: qz_bench_screens [--type 2|3] SMILES [RUNS] prints one JSON line with the seconds of each
// run over the whole file; qz_bench_screens [--type 2|3] --each SMILES [RUNS] prints one JSON line per
// molecule. bench/screens.py calls it next to RDKit's PatternFingerprint on the same molecules.
#include <algorithm>  // for std::min
#include <chrono>     // for std::chrono::steady_clock
#include <cstdint>    // for uint64_t
#include <cstdio>     // for std::printf
#include <cstring>    // for std::strcmp
#include <memory>     // for std::make_unique, std::unique_ptr
#include <vector>     // for std::vector

#include "bench/qzbenchargs.h"                                            // for QZBench::RunsFromArgs
#include "bench/qzbenchmolecules.h"                                       // for QZBench::ReadSmilesMolecules
#include "chem/search/screenbase/qzsubsearchscreen.h"                     // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"            // for the type-2 creator
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"  // for QZChem::QZMoleculeSubSearchScreenCreator
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"      // for the type-3 creator
#include "foundation/qzbitvector.h"                                       // for QZSystem::QZBitVector

namespace {

using Clock = std::chrono::steady_clock;

uint64_t CountSetBits(const QZSystem::QZBitVector& bits) {
  uint64_t count = 0;
  for (uint32_t bit = bits.FirstBit(); bit != QZSystem::QZBitVector::NoBit; bit = bits.NextBit(bit)) {
    ++count;
  }
  return count;
}

// The fastest of runs screenings of one molecule, and the bits its screen sets.
double TimeOne(const QZChem::QZSubSearchScreenCreatorBase& creator,
               const QZChem::QZMolBase& mol, int runs, uint64_t& bits) {
  double best = 1e300;
  QZChem::QZSubSearchScreen screen;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    creator.MakeMoleculeScreen(screen, mol);
    best = std::min(best, QZBench::Seconds(start, Clock::now()));
  }
  bits = CountSetBits(screen);
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  // 1 unless --type 2 or --type 3 comes first.
  int type = 1;
  if (argc > 2 && std::strcmp(argv[1], "--type") == 0 &&
      (std::strcmp(argv[2], "2") == 0 || std::strcmp(argv[2], "3") == 0)) {
    type = argv[2][0] - '0';
    argc -= 2;
    argv += 2;
  }
  const bool each = argc > 1 && std::strcmp(argv[1], "--each") == 0;
  if (each) {
    --argc;
    ++argv;
  }
  const int runs = QZBench::RunsFromArgs(argc, argv, "[--type 2|3] [--each] SMILES [RUNS]", 1, 3);
  if (runs == 0) return 2;
  QZBench::Molecules mols;
  if (!QZBench::ReadSmilesMolecules(argv[1], mols)) return 2;
  // Built once, as the screen-type registry does; its construction is not part of the timing.
  std::unique_ptr<QZChem::QZSubSearchScreenCreatorBase> made;
  if (type == 2) {
    made = std::make_unique<QZChem::QZMDLSubSearchScreenCreator>();
  } else if (type == 3) {
    made = std::make_unique<QZChem::QZSMARTSSubSearchScreenCreator>();
  } else {
    made = std::make_unique<QZChem::QZMoleculeSubSearchScreenCreator>();
  }
  const QZChem::QZSubSearchScreenCreatorBase& creator = *made;
  if (each) {
    for (const auto& mol : mols) {
      uint64_t bits = 0;
      const double seconds = TimeOne(creator, *mol, runs, bits);
      std::printf("{\"atoms\": %u, \"seconds\": %.6f, \"set_bits\": %llu}\n", mol->NumAtoms(),
                  seconds, static_cast<unsigned long long>(bits));
    }
    return 0;
  }
  std::vector<QZChem::QZSubSearchScreen> screens(mols.size());
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    for (size_t i = 0; i < mols.size(); ++i) creator.MakeMoleculeScreen(screens[i], *mols[i]);
    seconds.push_back(QZBench::Seconds(start, Clock::now()));
  }
  uint64_t bits = 0;
  for (const auto& screen : screens) bits += CountSetBits(screen);
  std::printf("{\"molecules\": %zu, \"runs\": [", mols.size());
  for (size_t run = 0; run < seconds.size(); ++run) {
    std::printf("%s%.6f", run == 0 ? "" : ", ", seconds[run]);
  }
  std::printf("], \"set_bits\": %llu}\n", static_cast<unsigned long long>(bits));
  return 0;
}
