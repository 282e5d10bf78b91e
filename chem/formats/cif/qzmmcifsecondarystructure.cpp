/*
 * Walks the residue map once, in its key order, and gathers neighbours with an equal code and
 * chain name into a run; each finished run becomes one gemmi helix or one strand. The code is a
 * packed integer whose parts choose between helix and strand, the helix class, the sheet and the
 * strand's name. Addresses go through the same name functions as the atom sites, so they must
 * change together.
 */
#include "chem/formats/cif/qzmmcifsecondarystructure.h"

#include <cstdint>  // for uint32_t
#include <map>      // for std::map
#include <string>   // for std::string

#include "chem/formats/cif/qzmmcifresiduename.h"       // for QZChem::QZMMCIFResidueName, ...
#include "chem/formats/cif/qzmmcifstructure.h"         // for QZChem::QZMMCIFChainName
#include "chem/perception/qzsecondarystructureassign.h"  // for QZChem::QZSecondaryStructureType

namespace QZChem {

namespace {

namespace Type = QZSecondaryStructureType;

// The parts of a residue's secondary-structure code (QZPackResidueCode).
uint32_t TypeOf(int32_t code) { return static_cast<uint32_t>(code) & 0xFFu; }
// Bits 8 to 23; a code of 0x02000300 gives serial 3 here and strand 2 below.
uint32_t SerialOf(int32_t code) { return (static_cast<uint32_t>(code) >> 8) & 0xFFFFu; }
// The cast comes before the shift so that a strand number of 128 or more, which makes the code
// negative, is not sign-extended.
uint32_t StrandOf(int32_t code) { return static_cast<uint32_t>(code) >> 24; }

bool IsDrawn(int32_t code) { return (TypeOf(code) & (Type::Helix | Type::Strand)) != 0; }

// The tests run in order of precedence: a left-handed helix is LAlpha whatever its turn bits say.
gemmi::Helix::HelixClass HelixClassOf(uint32_t type) {
  if (type & Type::LeftHanded) return gemmi::Helix::LAlpha;
  if (type & Type::FourTurn) return gemmi::Helix::RAlpha;
  if (type & Type::ThreeTurn) return gemmi::Helix::R310;
  if (type & Type::FiveTurn) return gemmi::Helix::RPi;
  return gemmi::Helix::UnknownHelix;
}

gemmi::AtomAddress AddressOf(const QZResidue& record) {
  const gemmi::SeqId seqid(record.ResidueNumber, QZMMCIFBareCode(record.InsertCode));
  // Named as the atom sites name the chain, so that the address finds it.
  return gemmi::AtomAddress(QZMMCIFChainName(record), seqid, QZMMCIFResidueName(record.Name), "");
}

// Both pointers refer to keys of the residue map, which must outlive the run unchanged.
struct Run {
  const QZResidue* first;
  const QZResidue* last;
  int length;
};

void AddRun(gemmi::Structure& structure, std::map<uint32_t, size_t>& sheets, const Run& run) {
  const int32_t code = run.first->SecondaryStructure;
  const uint32_t type = TypeOf(code);
  if (type & Type::Helix) {
    gemmi::Helix helix;
    helix.start = AddressOf(*run.first);
    helix.end = AddressOf(*run.last);
    helix.pdb_helix_class = HelixClassOf(type);
    helix.length = run.length;
    structure.helices.push_back(helix);
    return;
  }
  // Maps to a position, not a pointer, because the vector may move its sheets as it grows. Serials
  // met as 5, 2, 5 give positions 0, 1, 0.
  const auto found = sheets.emplace(SerialOf(code), structure.sheets.size());
  if (found.second) structure.sheets.emplace_back(std::to_string(SerialOf(code)));
  gemmi::Sheet& sheet = structure.sheets[found.first->second];
  gemmi::Sheet::Strand strand;
  strand.start = AddressOf(*run.first);
  strand.end = AddressOf(*run.last);
  strand.sense = sheet.strands.empty() ? 0 : (type & Type::Antiparallel) ? -1 : 1;
  strand.name = std::to_string(StrandOf(code));
  sheet.strands.push_back(strand);
}

}  // namespace

void QZAddResidueSecondaryStructure(gemmi::Structure& structure, const QZAtomsByResidue& residues) {
  // The empty check also guards the begin() below.
  if (!structure.helices.empty() || !structure.sheets.empty() || residues.empty()) return;
  const int32_t model = residues.begin()->first.ModelNumber;
  std::map<uint32_t, size_t> sheets;  // sheet number -> position
  Run run{nullptr, nullptr, 0};
  for (const auto& entry : residues) {
    const QZResidue& record = entry.first;
    if (record.ModelNumber != model) break;  // the residues come ordered by model
    // The whole code is compared, so adjacent strands with different numbers stay apart; gaps in
    // residue numbers do not end a run.
    if (run.first && record.SecondaryStructure == run.first->SecondaryStructure &&
        QZMMCIFChainName(record) == QZMMCIFChainName(*run.first)) {
      run.last = &record;
      ++run.length;
      continue;
    }
    if (run.first) AddRun(structure, sheets, run);
    run = IsDrawn(record.SecondaryStructure) ? Run{&record, &record, 1} : Run{nullptr, nullptr, 0};
  }
  // The last run has no later residue to close it.
  if (run.first) AddRun(structure, sheets, run);
}

}  // namespace QZChem
