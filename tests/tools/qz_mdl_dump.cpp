// Reads MDL files through the molecule stream and prints one JSON object per molecule: title,
// atoms (atomic number, charge, isotope, implicit hydrogens), bonds (0-based atoms, order), SD
// items, MDL stereo groups, CIP labels of the centres with stereo, and the begin atoms of wedge and
// hash marks, and a SMILES with atom stereo; 3D records get their atom stereo from the coordinates first. With --write it writes
// the records of each FILE as our SD writer writes them to its TARGET instead, and with --rewedge
// it first chooses the wedge and hash marks of 2D records again from their atom stereo (one run
// for many files: a process start of the sanitized build costs more than most files' records).
// Usage: qz_mdl_dump FILE... or qz_mdl_dump (--write | --rewedge) FILE TARGET [FILE TARGET]...;
// tests/chem/formats/mdl/check_rdkit_mdl.py and check_rdkit_mdl_write.py compare it with RDKit
// and Open Babel.
#include <cstdio>   // for std::printf, std::fprintf, std::fopen
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/mdl/qzmdlwedgeperception.h"  // for QZChem::QZMDLPerceiveBondStereo
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include <cstring>  // for std::strcmp
#include "chem/formats/mdl/qzmdlparity.h"          // for QZChem::QZMDLBondMark
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzgroup.h"                    // for QZChem::QZGroupBase, QZIsMDLStereoGroup
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"               // for QZChem::QZNewMolBase
#include "chem/model/qzmoltags.h"                  // for QZChem::QZStereo
#include "chem/model/qzsddata.h"                   // for QZChem::QZGetSDDataPairs
#include "chem/perception/qzcipranking.h"          // for QZChem::QZRankCIPNeighbours
#include "chem/smiles/qzsmilesflavor.h"            // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"            // for QZChem::QZCreateSmilesString
#include "chem/stereo/qzstereoperception.h"        // for QZChem::QZ3DToAtomStereo
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                     // for QZSystem::QZTagRegistry

using namespace QZChem;
using QZSystem::QZIterHandle;

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// "R", "S" or "" from the stereo relative to the CIP-ranked neighbours.
const char* CipLabel(const QZMolBase& mol, const QZAtomBase& atom) {
  std::vector<QZAtomBase*> ranked;
  bool parity = false;
  if (!QZRankCIPNeighbours(mol, atom, ranked, parity)) return "";
  uint32_t value = atom.GetStereo(ranked, QZStereo::Tetrahedral);
  if (value != QZStereo::Left && value != QZStereo::Right) return "";
  if (parity) value = value == QZStereo::Left ? QZStereo::Right : QZStereo::Left;
  return value == QZStereo::Right ? "R" : "S";
}

void Dump(QZMolBase& mol) {
  // A 3D record takes its atom stereo from the coordinates, as the consumers of the stream do.
  if (mol.GetDimension() == 3) {
    QZPerceiveStereocenters(mol, false);
    QZ3DToAtomStereo(mol);
  }
  std::string out = "{\"title\": " + Quoted(mol.GetTitle()) + ", \"atoms\": [";
  bool first = true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    out += (first ? "[" : ", [") + std::to_string(atom->GetAtomicNum()) + ", " +
           std::to_string(atom->GetFormalCharge()) + ", " + std::to_string(atom->GetIsotope()) +
           ", " + std::to_string(atom->GetImplicitHCount()) + "]";
    first = false;
  }
  out += "], \"bonds\": [";
  first = true;
  std::string marks;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    out += (first ? "[" : ", [") + std::to_string(bond->GetBgnIdx()) + ", " +
           std::to_string(bond->GetEndIdx()) + ", " + std::to_string(bond->GetOrder()) + "]";
    first = false;
    const uint32_t mark = bond->GetUIntData(QZSystem::QZTagRegistry::BondStereoTag);
    if (mark == QZMDLBondMark::Wedge || mark == QZMDLBondMark::Hash) {
      marks += (marks.empty() ? "" : ", ") + std::to_string(bond->GetBgnIdx());
    }
  }
  out += "], \"sd\": [";
  first = true;
  for (QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(mol)); pair; ++pair) {
    out += (first ? "[" : ", [") + Quoted(pair->key) + ", " + Quoted(pair->value) + "]";
    first = false;
  }
  out += "], \"groups\": [";
  first = true;
  for (QZIterHandle<QZGroupBase> group(mol.GetGroups(QZIsMDLStereoGroup())); group; ++group) {
    out += (first ? "[" : ", [") + std::to_string(group->GetGroupType()) + ", [";
    bool firstAtom = true;
    for (QZIterHandle<QZAtomBase> atom(group->GetAtoms()); atom; ++atom) {
      out += (firstAtom ? "" : ", ") + std::to_string(atom->GetIdx());
      firstAtom = false;
    }
    out += "]]";
    first = false;
  }
  out += "], \"cip\": {";
  first = true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const std::string label = CipLabel(mol, **atom);
    if (label.empty()) continue;
    out += (first ? "\"" : ", \"") + std::to_string(atom->GetIdx()) + "\": \"" + label + "\"";
    first = false;
  }
  // Kekule SMILES with isotopes and atom stereo: a view of the stereo that no CIP ranking colours.
  std::string smiles;
  QZCreateSmilesString(smiles, mol,
                       QZOFlavor::SMILES::WriteIsotopes | QZOFlavor::SMILES::WriteAtomStereo |
                           QZOFlavor::SMILES::KekuleForm);
  out += "}, \"marked\": [" + marks + "], \"smiles\": " + Quoted(smiles) + "}";
  std::printf("%s\n", out.c_str());
}

// Writes the records of source as our SD writer writes them to target; false when a file cannot
// be opened (with a message) or a record is not written.
bool WriteFile(const char* source, const char* target, bool rewedge) {
  qzmolistream in;
  if (!in.open(source)) {
    std::fprintf(stderr, "cannot open %s\n", source);
    return false;
  }
  qzmolostream out;
  if (!out.SetFormat(QZFormat::SDF) || !out.openstring()) return false;
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  while (QZReadMoleculeLoop(in, *mol)) {
    if (rewedge && mol->GetDimension() == 2) QZMDLPerceiveBondStereo(*mol);
    if (QZWriteMoleculeByFormat(out, *mol) != QZWriteResult::Done) return false;
  }
  const std::string text = out.GetString();
  std::FILE* file = std::fopen(target, "wb");
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", target);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// Prints every record of path as one JSON line after a "# path" line; false when it cannot be
// opened.
bool DumpFile(const char* path) {
  qzmolistream in;
  if (!in.open(path)) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return false;
  }
  std::printf("# %s\n", path);
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  while (QZReadMoleculeLoop(in, *mol)) Dump(*mol);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool write = argc > 1 && (std::strcmp(argv[1], "--write") == 0 ||
                                  std::strcmp(argv[1], "--rewedge") == 0);
  const bool rewedge = argc > 1 && std::strcmp(argv[1], "--rewedge") == 0;
  const int first = write ? 2 : 1;
  if (argc <= first || (write && (argc - first) % 2 != 0)) {
    std::fprintf(stderr, "usage: %s FILE... or %s (--write | --rewedge) FILE TARGET...\n",
                 argv[0], argv[0]);
    return 2;
  }
  for (int i = first; i < argc; i += write ? 2 : 1) {
    if (!(write ? WriteFile(argv[i], argv[i + 1], rewedge) : DumpFile(argv[i]))) return 1;
  }
  return 0;
}
