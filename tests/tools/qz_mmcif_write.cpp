// Writes the first molecule of a file (its format from the file name) as mmCIF (format 26) to OUT,
// reads OUT back through a molecule stream, and prints, for
// tests/chem/formats/cif/check_mmcif_write_peers.py, one tab-separated line per atom of the molecule
// as written:
//     atom  name  atomic-number  residue-name  residue-number  insertion-code  chain  altloc
// and one line per difference the read back shows (atoms, residues, chains, alternate locations,
// bonds):  differs  what
// A residue that repeats an atom name has ambiguous component bonds: its bonds are not compared
// (a line "note" says so). A blank chain is written as "?", and so read back. A molecule of one residue is
// mostly written as a chemical-component document, which carries atom names, elements and bonds
// only.
// Before the differences, the molecule's chemistry as read: one line per atom
//     charge  formal-charge  mass-number (0 for the natural mix)
// and one per bond:  bond  atom-position-1  atom-position-2  order
// With mmCIF output the file's further molecules (an entry's later models) are written to OUT
// after the first.
// Each file's lines follow a line "file  IN"; a file that gives no molecule ends with
// "failed  2  cannot read IN", one whose molecule is not written with "failed  1  cannot write IN".
// One run takes many files, since a process start of the sanitized build costs more than most
// files' atoms. With --small the molecules are written as small-molecule CIF (format 24) instead,
// in a cubic P1 cell of 100 A unless they carry a crystal entry; that format keeps atom names and
// elements only, so the atom lines hold those two (an atom without a name reads back with the
// label the writer gave it) and bonds are not compared.
// Usage: qz_mmcif_write [--small] IN OUT [IN OUT]...
#include <algorithm>  // for std::sort
#include <cstdio>     // for std::printf, std::fprintf
#include <cstring>    // for std::strcmp
#include <fstream>    // for std::ofstream
#include <set>        // for std::set
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/formats/cif/qzsmallcifentry.h"       // for QZChem::QZCifFileEntry
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZGetAtomResidue
#include "chem/perception/residue/qzresidueaccess.h"  // for QZChem::QZGetResidues
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"                // for QZSystem::QZTrim

namespace {

using QZSystem::QZIterHandle;

// With residues false, the atom name and atomic number only.
std::vector<std::string> AtomLines(const QZChem::QZMolBase& mol, bool residues) {
  std::vector<std::string> lines;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    std::string line =
        QZSystem::QZTrim(atom->GetName()) + "\t" + std::to_string(atom->GetAtomicNum());
    if (residues) {
      const QZChem::QZResidue& record = QZChem::QZGetAtomResidue(**atom);
      const char altloc = record.AlternateLocation == ' ' ? '.' : record.AlternateLocation;
      const char icode = record.InsertCode == ' ' ? '.' : record.InsertCode;
      std::string chain = QZSystem::QZTrim(record.ChainId);
      if (chain == "?") chain.clear();
      line += "\t" + QZSystem::QZTrim(record.Name) + "\t" + std::to_string(record.ResidueNumber) +
              "\t" + icode + "\t" + chain + "\t" + altloc;
    }
    lines.push_back(line);
  }
  return lines;
}

// Bonds of components are named by atom names: in a residue that repeats a name they are ambiguous.
bool RepeatsAtomNames(const QZChem::QZMolBase& mol) {
  std::set<std::string> seen;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZChem::QZResidue& record = QZChem::QZGetAtomResidue(**atom);
    if (!seen.insert(QZChem::QZResidueToText(record, " ") + "|" + atom->GetName()).second) {
      return true;
    }
  }
  return false;
}

bool HasTwoResidues(const QZChem::QZMolBase& mol) {
  QZIterHandle<QZChem::QZResidue> residue(QZChem::QZGetResidues(mol));
  return residue && (++residue, static_cast<bool>(residue));
}

std::set<std::pair<uint32_t, uint32_t>> BondPairs(const QZChem::QZMolBase& mol) {
  std::vector<uint32_t> position(mol.GetMaxAtomIdx(), 0);
  uint32_t next = 0;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    position[atom->GetIdx()] = next++;
  }
  std::set<std::pair<uint32_t, uint32_t>> pairs;
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t a = position[bond->GetBgnIdx()];
    const uint32_t b = position[bond->GetEndIdx()];
    pairs.insert({std::min(a, b), std::max(a, b)});
  }
  return pairs;
}

// A cube of 100 A with the identity operator alone: every atom of a drawing or a small model
// keeps its own site.
void AttachBox(QZChem::QZMolBase& mol) {
  QZChem::QZCifFileEntryParts parts;
  parts.name = mol.GetTitle();
  parts.cellSetting = "triclinic";
  parts.spaceGroupNameHM = "P 1";
  parts.spaceGroupNumber = 1;
  constexpr double kRightAngle = 1.5707963267948966;
  parts.cell = {100, 100, 100, kRightAngle, kRightAngle, kRightAngle};
  parts.symmetryOperations = {"x,y,z"};
  QZChem::QZCifFileEntry(parts).AttachToMol(mol);
}

// The charge and mass number of each atom and the bonds with their orders, as read.
void PrintChemistry(const QZChem::QZMolBase& mol) {
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    std::printf("charge\t%d\t%u\n", atom->GetFormalCharge(), atom->GetIsotope());
  }
  std::vector<uint32_t> position(mol.GetMaxAtomIdx(), 0);
  uint32_t next = 0;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    position[atom->GetIdx()] = next++;
  }
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    std::printf("bond\t%u\t%u\t%u\n", position[bond->GetBgnIdx()], position[bond->GetEndIdx()],
                bond->GetOrder());
  }
}

// Writes the first molecule of input to output and reports what reads back, as the lines above.
void WriteFirstMolecule(const char* input, const char* output, bool small) {
  std::printf("file\t%s\n", input);
  QZChem::qzmolistream in;
  QZChem::QZGraphMolecule mol;
  if (!in.open(input) || !QZChem::QZReadMoleculeLoop(in, mol)) {
    std::printf("failed\t2\tcannot read %s\n", input);
    return;
  }
  const uint32_t format = small ? QZChem::QZFormat::CIF : QZChem::QZFormat::MMCIF;
  if (small && !QZChem::QZCifFileEntry(mol).IsValid()) AttachBox(mol);
  QZChem::qzmolostream out;
  out.SetFormat(format);
  out.openstring();
  if (QZChem::QZWriteMoleculeByFormat(out, mol) != QZChem::QZWriteResult::Done) {
    std::printf("failed\t1\tcannot write %s\n", input);
    return;
  }
  // The file's further molecules (an entry's later models) follow on the same output.
  for (QZChem::QZGraphMolecule next; !small && QZChem::QZReadMoleculeLoop(in, next);) {
    if (QZChem::QZWriteMoleculeByFormat(out, next) != QZChem::QZWriteResult::Done) {
      std::printf("differs\ta later molecule of %s was not written\n", input);
    }
  }
  const std::string text = out.GetString();
  std::ofstream(output) << text;
  QZChem::qzmolistream back;
  back.SetFormat(format);
  back.openstring(text);
  QZChem::QZGraphMolecule reread;
  if (!QZChem::QZReadMoleculeLoop(back, reread)) std::printf("differs\tno molecule read back\n");
  for (const std::string& line : AtomLines(mol, !small)) {
    std::printf("atom\t%s\n", line.c_str());
  }
  if (!small) PrintChemistry(mol);
  const bool residues = !small && HasTwoResidues(mol);
  const std::vector<std::string> written = AtomLines(mol, residues);
  const std::vector<std::string> read = AtomLines(reread, residues);
  if (written.size() != read.size()) {
    std::printf("differs\t%zu atoms read back of %zu\n", read.size(), written.size());
  }
  for (size_t i = 0; i < written.size() && i < read.size(); ++i) {
    // An atom without a name is given its type symbol and position as its site label.
    const bool labelled = small && written[i][0] == '\t';
    const std::string& compared = labelled ? read[i].substr(read[i].find('\t')) : read[i];
    if (written[i] != compared) {
      std::printf("differs\tatom %zu: %s read back as %s\n", i, written[i].c_str(), read[i].c_str());
    }
  }
  if (small) return;
  if (RepeatsAtomNames(mol)) {
    std::printf("note\trepeated atom names in a residue: bonds not compared\n");
    return;
  }
  const auto bonds = BondPairs(mol);
  const auto readBonds = BondPairs(reread);
  for (const auto& bond : bonds) {
    if (readBonds.count(bond) == 0) std::printf("differs\tbond %u-%u lost\n", bond.first, bond.second);
  }
  for (const auto& bond : readBonds) {
    if (bonds.count(bond) == 0) std::printf("differs\tbond %u-%u added\n", bond.first, bond.second);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
  const int first = small ? 2 : 1;
  if (argc - first < 2 || (argc - first) % 2 != 0) {
    std::fprintf(stderr, "usage: %s [--small] IN OUT [IN OUT]...\n", argv[0]);
    return 2;
  }
  for (int i = first; i < argc; i += 2) WriteFirstMolecule(argv[i], argv[i + 1], small);
  return 0;
}
