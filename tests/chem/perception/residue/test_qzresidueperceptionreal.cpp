// The real-file check of residue perception: the atoms and bonds of public PDB entries, as a peer
// reads them (dumped at test time into the build tree by dump_pdb_residues.py), are perceived from
// the bond graph alone and compared with the residue names, numbers and heavy-atom names that the
// files state.
//
// Kinds of difference, and how the comparison treats them:
// - Numbering: perception numbers each chain from 1 in trace order, files start anywhere (1d3z at
//   1, 4BNA's second strand at 13) and insertion codes (1orc's 56, 56A, 56B ...) give several
//   residues one number. So the file's residues are counted in file order (a new residue at each
//   change of chain, number, insertion code or name), and an atom agrees when that count minus
//   its perceived number is the most common offset of its perceived chain. A gap in a chain
//   (missing residues) starts a new perceived chain, with its own offset.
// - Chain letters are handed out in trace order across protein and nucleic chains and are not
//   compared; the file's own letters often skip or repeat.
// - Residue names: files may name protonation variants (HID, HIE, CYX) or modified residues that
//   perception names after the skeleton (HIS, CYS) or by its longest known prefix. Deoxynucleotides
//   of older files are "  A", "  C", "  G" where perception says " DA", " DC", " DG"; both forms
//   are accepted for nucleotides.
// - Atom names: only heavy atoms of standard residues are compared (hydrogen conventions differ
//   between files and perception, ligand atoms get element-and-counter names). Older files use
//   " O1P"/" O2P", "*" sugars and " C5M" like perception, newer ones "OP1"/"OP2", primes and
//   " C7 ". The two oxygens of a carboxylate (Asp OD1/OD2, Glu OE1/OE2) are equivalent in the
//   graph, and perception takes them in neighbour order, so a pair may come out swapped.
// - Metal coordination: the peer bonds a zinc to its histidine rings (1ps3_zn), so those side
//   chains are no template's graph; the residue keeps its longest known prefix (ALA) and the ring
//   with the metal becomes "UNL".
// - Files without bonds (pdb1gdr.ent holds only CA atoms) have no backbone to trace and are only
//   reported.
// - Alternate locations: the peer keeps every altloc atom, so side chains with two positions are
//   graphs perception cannot recognise; 1orc and 4hhh_frag have several.
// - Waters, ligands and modified residues are not in the bounds: waters agree as "HOH"; ligands
//   and modified residues (4BNA's bromocytidine CBR) become "UNL" unless the hetero-group
//   dictionary knows them, and their atoms get element-and-counter names.
#include "chem/perception/residue/qzresidueperception.h"

#include <gtest/gtest.h>

#include <dirent.h>  // for opendir, readdir, closedir

#include <algorithm>  // for std::max, std::max_element, std::sort
#include <cstdio>     // for std::printf
#include <fstream>    // for std::ifstream
#include <map>        // for std::map
#include <sstream>    // for std::istringstream
#include <string>     // for std::string, std::getline, std::stoi
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZGetAtomResidue
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex
#include "tests/qzrealdata.h"                         // for QZRealData::PeerDumps, QZ_SKIP_WITHOUT_REAL_DATA

namespace qzresidueperceptionreal_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZResidue;

// Written by CTest's setup step real_pdb_dumps, or at the first use when the test runs on its own.
const std::string& DumpDir() {
  static const std::string dir = QZRealData::PeerDumps(
      "chem/perception/residue/dump_pdb_residues.py", "pdb", "real_pdb_dumps");
  return dir;
}

struct FileAtom {
  uint32_t atomicNum;
  std::string name;
  std::string residueName;
  int residueNumber;
  std::string insertCode;
  std::string chain;
  int ordinal;  // the residue's position in file order, from 1
};

struct Dump {
  std::vector<FileAtom> atoms;
  std::vector<std::vector<int>> bonds;  // first, second, order
};

bool ReadDump(const std::string& path, Dump& dump) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() == 8 && fields[0] == "atom") {
      FileAtom atom{static_cast<uint32_t>(std::stoul(fields[1])), fields[2], fields[3],
                    std::stoi(fields[4]), fields[5], fields[6], 1};
      if (!dump.atoms.empty()) {
        const FileAtom& last = dump.atoms.back();
        const bool sameResidue =
            last.chain == atom.chain && last.residueNumber == atom.residueNumber &&
            last.insertCode == atom.insertCode && last.residueName == atom.residueName;
        atom.ordinal = last.ordinal + (sameResidue ? 0 : 1);
      }
      dump.atoms.push_back(atom);
    } else if (fields.size() == 4 && fields[0] == "bond") {
      dump.bonds.push_back({std::stoi(fields[1]), std::stoi(fields[2]), std::stoi(fields[3])});
    } else {
      return false;
    }
  }
  return !dump.atoms.empty();
}

std::vector<std::string> DumpFiles() {
  std::vector<std::string> files;
  DIR* dir = opendir(DumpDir().c_str());
  if (!dir) return files;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tsv") == 0) files.push_back(name);
  }
  closedir(dir);
  std::sort(files.begin(), files.end());
  return files;
}

bool IsAminoAcid(const std::string& name) {
  const uint32_t index = QZChem::QZResidueNameToIndex(name);
  return index >= 1 && index <= 20;
}

bool IsNucleotide(const std::string& name) {
  const uint32_t index = QZChem::QZResidueNameToIndex(name);
  return index >= 35 && index <= 46;
}

// The base letter decides for nucleotides, so "  A" and " DA" agree.
bool SameResidueName(const std::string& file, const std::string& perceived) {
  if (IsNucleotide(file) && IsNucleotide(perceived)) return file[2] == perceived[2];
  return file == perceived;
}

bool SameAtomName(std::string file, std::string perceived) {
  for (std::string* name : {&file, &perceived})
    for (char& c : *name)
      if (c == '*') c = '\'';
  if (file == " OP1") file = " O1P";
  if (file == " OP2") file = " O2P";
  if (file == " C7 ") file = " C5M";
  return file == perceived;
}

struct Agreement {
  size_t atoms = 0;
  size_t names = 0;
  size_t residueNames = 0;
  size_t numbers = 0;

  double Fraction(size_t count) const { return atoms ? double(count) / double(atoms) : 1.0; }
};

TEST(RealPdbFiles, PerceivedResiduesAgreeWithTheFiles) {
  const std::vector<std::string> files = DumpFiles();
  if (files.empty()) {
    QZ_SKIP_WITHOUT_REAL_DATA("no dumps in " << DumpDir() << " (real PDB folder absent)");
  }
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    Dump dump;
    ASSERT_TRUE(ReadDump(DumpDir() + "/" + file, dump));
    QZChem::QZGraphMolecule mol;
    std::vector<QZAtomBase*> atoms;
    for (const FileAtom& atom : dump.atoms) atoms.push_back(mol.NewAtom(atom.atomicNum));
    for (const std::vector<int>& bond : dump.bonds) {
      ASSERT_LT(static_cast<size_t>(std::max(bond[0], bond[1])), atoms.size());
      mol.NewBond(atoms[bond[0]], atoms[bond[1]], static_cast<uint32_t>(bond[2]));
    }
    QZChem::QZPerceiveResidues(mol, 0);

    // The most common numbering offset per perceived chain, over heavy polymer atoms.
    std::map<std::string, std::map<int, size_t>> offsets;
    for (size_t i = 0; i < atoms.size(); ++i) {
      const FileAtom& expected = dump.atoms[i];
      if (expected.atomicNum == 1 || !(IsAminoAcid(expected.residueName) ||
                                       IsNucleotide(expected.residueName)))
        continue;
      const QZResidue& residue = QZChem::QZGetAtomResidue(*atoms[i]);
      ++offsets[residue.ChainId][expected.ordinal - residue.ResidueNumber];
    }
    std::map<std::string, int> modalOffset;
    for (const auto& [chain, counts] : offsets)
      modalOffset[chain] = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                           })->first;

    Agreement protein, nucleic, other;
    for (size_t i = 0; i < atoms.size(); ++i) {
      const FileAtom& expected = dump.atoms[i];
      if (expected.atomicNum == 1) continue;
      const QZResidue& residue = QZChem::QZGetAtomResidue(*atoms[i]);
      Agreement& kind = IsAminoAcid(expected.residueName)    ? protein
                        : IsNucleotide(expected.residueName) ? nucleic
                                                             : other;
      ++kind.atoms;
      kind.residueNames += SameResidueName(expected.residueName, residue.Name);
      kind.names += SameAtomName(expected.name, atoms[i]->GetName());
      const auto offset = modalOffset.find(residue.ChainId);
      kind.numbers += offset != modalOffset.end() &&
                      expected.ordinal - residue.ResidueNumber == offset->second;
    }
    auto report = [&file](const char* what, const Agreement& a, bool numbered) {
      if (a.atoms == 0) return;
      std::printf("%-26s %-7s %5zu heavy atoms: residue names %5.1f%%, atom names %5.1f%%",
                  file.c_str(), what, a.atoms, 100 * a.Fraction(a.residueNames),
                  100 * a.Fraction(a.names));
      if (numbered) std::printf(", numbering %5.1f%%", 100 * a.Fraction(a.numbers));
      std::printf("\n");
    };
    report("protein", protein, true);
    report("nucleic", nucleic, true);
    report("other", other, false);
    // Bounds for polymer chains whose backbone the file bonds: on these files nearly every
    // residue is standard (99-100% measured); the margin leaves room for one odd residue more.
    const bool bonded = dump.bonds.size() >= (protein.atoms + nucleic.atoms) / 2;
    for (const Agreement* polymer : {&protein, &nucleic}) {
      if (!bonded || polymer->atoms < 100) continue;
      EXPECT_GE(polymer->Fraction(polymer->residueNames), 0.95);
      EXPECT_GE(polymer->Fraction(polymer->names), 0.95);
      EXPECT_GE(polymer->Fraction(polymer->numbers), 0.95);
    }
  }
}

}  // namespace

}  // namespace qzresidueperceptionreal_test
