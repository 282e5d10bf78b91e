// Reads MDL files through the molecule stream and prints one JSON object per molecule: title,
// atoms (atomic number, charge, isotope, implicit hydrogens), bonds (0-based atoms, order), SD
// items, MDL stereo groups, CIP labels of the centres with stereo, and the begin atoms of wedge and
// hash marks; 3D records get their atom stereo from the coordinates first. Usage: qz_mdl_dump FILE...; tests/chem/formats/mdl/check_rdkit_mdl.py compares it
// with RDKit and Open Babel.
#include <cstdio>   // for std::printf, std::fprintf
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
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
#include "chem/perception/stereo/qzstereoperception.h"  // for QZChem::QZ3DToAtomStereo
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
  out += "}, \"marked\": [" + marks + "]}";
  std::printf("%s\n", out.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    qzmolistream in;
    if (!in.open(argv[i])) {
      std::fprintf(stderr, "cannot open %s\n", argv[i]);
      return 1;
    }
    std::printf("# %s\n", argv[i]);
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    while (QZReadMoleculeLoop(in, *mol)) Dump(*mol);
  }
  return 0;
}
