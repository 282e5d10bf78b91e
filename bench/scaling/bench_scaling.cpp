// Times one large-input step and prints one JSON line with its seconds (processor time of the
// process, which other work on the machine leaves alone) and what it produced; bench/scaling/run.py
// calls it once per step and size, in a process of its own so that the process's peak memory is
// the step's. Inputs are read before the clock starts, except by "read".
// Usage:
//   qz_bench_scaling read FILE                 every molecule of FILE, format by its extension,
//                                              default flavor (PDB: with after-read perception);
//                                              a .mae file through the Maestro reader
//   qz_bench_scaling write FILE OUT            the first molecule of FILE written to OUT (a .mae
//                                              OUT through the Maestro writer)
//   qz_bench_scaling qzb-atom-data FILE OUT    the first molecule of FILE with an integer on every
//                                              atom, written to the QZB file OUT, read back
//   qz_bench_scaling plan FILE                 the SMILES of FILE's first line as a query: the
//                                              search made (parse and plan), then one match
//                                              against the molecule of the same SMILES
//   qz_bench_scaling screen TYPE FILE          the molecule screen of TYPE (1 Molecule, 2 MDL,
//                                              3 SMARTS) of FILE's first molecule
//   qz_bench_scaling layout FILE               2D coordinates for FILE's first molecule
//   qz_bench_scaling layout-macrocycle FILE    the same with the macrocycle layout asked for
#include <time.h>   // for clock_gettime, CLOCK_PROCESS_CPUTIME_ID

#include <cstdio>   // for std::printf, std::fprintf
#include <cstring>  // for std::strcmp
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr, std::make_unique
#include <string>   // for std::string, std::getline
#include <string_view>  // for std::string_view

#include "chem/depict/qzgenerate2d.h"                              // for QZChem::QZGenerate2DCoordinates
#include "chem/formats/dispatch/qzreadmolecule.h"                         // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"                        // for QZChem::QZWriteMolecule
#include "chem/io/qzmolstream.h"                                          // for QZChem::qzmolistream
#include "chem/match/qzsubsearch.h"                                       // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"                                        // for QZChem::QZAtomBase
#include "chem/model/qzmcmolbase.h"                                       // for QZChem::QZMCMolBase
#include "chem/model/qzmol.h"                                             // for QZChem::QZMol
#include "chem/search/screenbase/qzsubsearchscreen.h"                     // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"            // for the type-2 creator
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"  // for the type-1 creator
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"      // for the type-3 creator
#include "foundation/qzbitvector.h"                                       // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                                      // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                                            // for QZSystem::QZGetTag
#include "maestro/qzmaestroreader.h"                                      // for QZMaestro::QZMaestroReader
#include "maestro/qzmaestrowriter.h"                                      // for QZMaestro::QZMaestroWriter

namespace {

using QZChem::QZMol;

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct Totals {
  size_t molecules = 0;
  size_t atoms = 0;
  size_t bonds = 0;
};

// Maestro files have their own reader and writer, outside the molecule streams.
bool IsMaestro(std::string_view path) {
  return path.size() > 4 && path.substr(path.size() - 4) == ".mae";
}

bool ReadAllMaestro(const char* path, Totals& totals) {
  // One thread, as every other step runs.
  QZMaestro::QZMaestroReaderConfig config;
  config.SetNumThreads(1);
  QZMaestro::QZMaestroReader in(path, config);
  QZMol holder;
  QZChem::QZMCMolBase& mol = holder;
  while (in.Read(mol)) {
    ++totals.molecules;
    totals.atoms += mol.NumAtoms();
    totals.bonds += mol.NumBonds();
  }
  return true;
}

// Every molecule of the file; false when it cannot be opened.
bool ReadAll(const char* path, Totals& totals) {
  if (IsMaestro(path)) return ReadAllMaestro(path, totals);
  QZChem::qzmolistream in;
  if (!in.open(path)) return false;
  QZMol holder;
  QZChem::QZMCMolBase& mol = holder;
  while (QZChem::QZReadMolecule(in, mol)) {
    ++totals.molecules;
    totals.atoms += mol.NumAtoms();
    totals.bonds += mol.NumBonds();
  }
  return true;
}

// The first molecule of the file; false when it cannot be opened or holds none.
bool ReadFirst(const char* path, Totals& totals, QZChem::QZMCMolBase& mol) {
  QZChem::qzmolistream in;
  if (!in.open(path) || !QZChem::QZReadMolecule(in, mol)) return false;
  totals.molecules = 1;
  totals.atoms = mol.NumAtoms();
  totals.bonds = mol.NumBonds();
  return true;
}

void Print(const char* step, double seconds, const Totals& totals, const char* extra = "") {
  std::printf("{\"step\":\"%s\",\"seconds\":%.4f,\"molecules\":%zu,\"atoms\":%zu,\"bonds\":%zu%s}\n",
              step, seconds, totals.molecules, totals.atoms, totals.bonds, extra);
}

int Read(const char* path) {
  Totals totals;
  const double start = ProcessorSeconds();
  if (!ReadAll(path, totals)) return 1;
  Print("read", ProcessorSeconds() - start, totals);
  return 0;
}

long FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<long>(in.tellg()) : -1;
}

int Write(const char* path, const char* out) {
  Totals totals;
  QZMol holder;
  QZChem::QZMCMolBase& mol = holder;
  if (!ReadFirst(path, totals, mol)) return 1;
  const double start = ProcessorSeconds();
  if (IsMaestro(out)) {
    QZMaestro::QZMaestroWriter maestro(out);
    if (!maestro.Write(mol)) return 1;
    maestro.Close();
  } else {
    QZChem::qzmolostream oms;
    if (!oms.open(out)) return 1;
    QZChem::QZWriteMolecule(oms, mol);
    oms.close();
  }
  const std::string bytes = ",\"bytes\":" + std::to_string(FileBytes(out));
  Print("write", ProcessorSeconds() - start, totals, bytes.c_str());
  return 0;
}

int AtomDataRoundTrip(const char* path, const char* out) {
  Totals read;
  QZMol holder;
  QZChem::QZMCMolBase& mol = holder;
  if (!ReadFirst(path, read, mol)) return 1;
  const uint32_t tag = QZSystem::QZGetTag("bench scaling value");
  int value = 0;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->SetIntData(tag, ++value);
  }
  {
    QZChem::qzmolostream oms;
    if (!oms.open(out)) return 1;
    QZChem::QZWriteMolecule(oms, mol);
  }
  Totals totals;
  const double start = ProcessorSeconds();
  if (!ReadAll(out, totals)) return 1;
  Print("qzb-atom-data", ProcessorSeconds() - start, totals);
  return 0;
}

int Plan(const char* path) {
  std::ifstream in(path);
  std::string smiles;
  std::getline(in, smiles);
  smiles = smiles.substr(0, smiles.find_first_of("\t "));
  Totals totals;
  QZMol holder;
  QZChem::QZMCMolBase& target = holder;
  if (!ReadFirst(path, totals, target)) return 1;
  double start = ProcessorSeconds();
  QZChem::QZSubSearch search(smiles.c_str());
  const double planned = ProcessorSeconds() - start;
  start = ProcessorSeconds();
  const bool matched = search.SingleMatch(target);
  const std::string extra = ",\"match_s\":" + std::to_string(ProcessorSeconds() - start) +
                            ",\"matched\":" + (matched ? "true" : "false");
  Print("plan", planned, totals, extra.c_str());
  return 0;
}

int Screen(const char* type, const char* path) {
  Totals totals;
  QZMol holder;
  QZChem::QZMCMolBase& mol = holder;
  if (!ReadFirst(path, totals, mol)) return 1;
  std::unique_ptr<QZChem::QZSubSearchScreenCreatorBase> creator;
  if (std::strcmp(type, "2") == 0) {
    creator = std::make_unique<QZChem::QZMDLSubSearchScreenCreator>();
  } else if (std::strcmp(type, "3") == 0) {
    creator = std::make_unique<QZChem::QZSMARTSSubSearchScreenCreator>();
  } else {
    creator = std::make_unique<QZChem::QZMoleculeSubSearchScreenCreator>();
  }
  QZChem::QZSubSearchScreen screen;
  const double start = ProcessorSeconds();
  creator->MakeMoleculeScreen(screen, mol);
  const double seconds = ProcessorSeconds() - start;
  uint64_t bits = 0;
  for (uint32_t bit = screen.FirstBit(); bit != QZSystem::QZBitVector::NoBit;
       bit = screen.NextBit(bit)) {
    ++bits;
  }
  const std::string extra = ",\"set_bits\":" + std::to_string(bits);
  Print("screen", seconds, totals, extra.c_str());
  return 0;
}

// A layout that fails leaves the molecule without coordinates: the step fails with it, so that no
// time of a layout cut short is taken for the whole.
int Layout(const char* path, bool useMacrocycleLayout) {
  Totals totals;
  QZMol holder;
  QZChem::QZMCMolBase& mol = holder;
  if (!ReadFirst(path, totals, mol)) return 1;
  const double start = ProcessorSeconds();
  const bool laidOut = QZChem::QZGenerate2DCoordinates(mol, useMacrocycleLayout);
  const double seconds = ProcessorSeconds() - start;
  if (!laidOut) {
    std::fprintf(stderr, "no layout for %s\n", path);
    return 1;
  }
  Print(useMacrocycleLayout ? "layout-macrocycle" : "layout", seconds, totals);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* step = argc > 1 ? argv[1] : "";
  if (std::strcmp(step, "read") == 0 && argc == 3) return Read(argv[2]);
  if (std::strcmp(step, "write") == 0 && argc == 4) return Write(argv[2], argv[3]);
  if (std::strcmp(step, "qzb-atom-data") == 0 && argc == 4) {
    return AtomDataRoundTrip(argv[2], argv[3]);
  }
  if (std::strcmp(step, "plan") == 0 && argc == 3) return Plan(argv[2]);
  if (std::strcmp(step, "screen") == 0 && argc == 4) return Screen(argv[2], argv[3]);
  if (std::strcmp(step, "layout") == 0 && argc == 3) return Layout(argv[2], false);
  if (std::strcmp(step, "layout-macrocycle") == 0 && argc == 3) return Layout(argv[2], true);
  std::fprintf(stderr,
               "usage: %s read FILE | write FILE OUT | qzb-atom-data FILE OUT.qzb | plan FILE | "
               "screen 1|2|3 FILE | layout FILE | layout-macrocycle FILE\n",
               argv[0]);
  return 2;
}
