#include "tests/tools/qzwritecomparison.h"

#include <algorithm>  // for std::sort, std::min, std::max
#include <map>        // for std::map
#include <memory>     // for std::unique_ptr, std::make_unique

#include "chem/formats/pdb/qzpdbhydrogens.h"          // for QZChem::QZPDBMakeHydrogensExplicit
#include "chem/formats/qzdrawnhydrogens.h"  // for QZChem::QZMakeDrawnMoleculeHydrogensExplicit
#include "chem/formats/qzwritestereo.h"               // for QZChem::QZPrepareStereoForWrite
#include "chem/io/qzformat.h"                         // for QZChem::QZFormat
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzdimension.h"                   // for QZChem::QZDetermineDimension, ...
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                     // for QZChem::QZStereo
#include "chem/perception/qzaromaticity.h"            // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"               // for QZChem::QZAroModel
#include "chem/perception/qzhydrogenfold.h"           // for QZChem::QZFoldHydrogensIntoCounts
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZGetAtomResidue, QZHasResidues
#include "chem/perception/residue/qzresidueperception.h"  // for QZChem::QZPerceiveResidues
#include "chem/smiles/qzsmilesflavor.h"                   // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"               // for QZChem::QZCreateSmilesString
#include "chem/stereo/qzstereoperception.h"           // for QZChem::QZGetTetrahedralStereoAtoms
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"                  // for QZSystem::QZTrim

namespace QZWriteComparison {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using QZSystem::QZIterHandle;

// The formats missing here are written only (formula, MOPAC input, SLN, InChIKey): their writes
// are counted, not read back. SMILES forms keep neither the atom order nor hydrogen atoms.
constexpr Keeps kKeeps[] = {
    {QZChem::QZFormat::SDF, Order::Kept, true, true, Bonds::Orders, Stereo::Kept, true, false},
    {QZChem::QZFormat::MDL, Order::Kept, true, true, Bonds::Orders, Stereo::Kept, true, false},
    {QZChem::QZFormat::SMI, Order::Canonical, false, true, Bonds::Orders,
     Stereo::Kept, true, false},
    {QZChem::QZFormat::USM, Order::Canonical, false, true, Bonds::Orders,
     Stereo::None, false, false},
    {QZChem::QZFormat::ISM, Order::Canonical, false, true, Bonds::Orders,
     Stereo::Kept, true, false},
    {QZChem::QZFormat::CAN, Order::Canonical, false, true, Bonds::Orders,
     Stereo::None, false, false},
    {QZChem::QZFormat::CXSMILES, Order::Canonical, false, true, Bonds::Orders,
     Stereo::Kept, true, false},
    {QZChem::QZFormat::CSV, Order::Canonical, false, true, Bonds::Orders,
     Stereo::Kept, true, false},
    {QZChem::QZFormat::JSON, Order::Kept, true, true, Bonds::Orders, Stereo::Kept, true, false},
    {QZChem::QZFormat::QZB, Order::Kept, true, true, Bonds::Orders, Stereo::Kept, true, false},
    {QZChem::QZFormat::QZZ, Order::Kept, true, true, Bonds::Orders, Stereo::Kept, true, false},
    // The atoms are written residue by residue; bond orders are perceived again.
    {QZChem::QZFormat::PDB, Order::Canonical, true, true, Bonds::Connectivity,
     Stereo::None, false, false},
    // Implicit hydrogens are written as atoms, and the atoms of residues residue by residue; a
    // record holds no mass numbers and no stereo marks.
    {QZChem::QZFormat::MOL2, Order::Canonical, false, true, Bonds::Orders, Stereo::InCoordinates,
     false, false},
    {QZChem::QZFormat::MOL2H, Order::Canonical, false, true, Bonds::Orders,
     Stereo::InCoordinates, false, false},
    {QZChem::QZFormat::MMCIF, Order::Canonical, true, true, Bonds::Connectivity,
     Stereo::None, false, false},
    // Sites only: bonds are perceived again from distances (a macromolecule: see KeepsOf).
    {QZChem::QZFormat::CIF, Order::Kept, true, true, Bonds::None, Stereo::None, false, false},
    {QZChem::QZFormat::XYZ, Order::Kept, true, false, Bonds::None, Stereo::None, false, false},
    {QZChem::QZFormat::CDX, Order::Kept, true, true, Bonds::Orders, Stereo::Kept, true, false},
    // The writer perceives residues, which orders the atoms residue by residue, and writes
    // implicit hydrogens as atoms.
    {QZChem::QZFormat::MMOD, Order::Canonical, false, true, Bonds::Orders,
     Stereo::Kept, true, false},
    {QZChem::QZFormat::FASTA, Order::Kept, false, false, Bonds::None, Stereo::None, false, true},
    // The standard layers move protons and charges (amides read back as imidic acids, nitro
    // groups uncharged), cut bonds to metals and keep no stereo of nitrogen and phosphorus.
    {QZChem::QZFormat::INCHI, Order::Canonical, false, false, Bonds::Connectivity,
     Stereo::None, false, false},
    {kMaestro, Order::Kept, true, true, Bonds::Orders, Stereo::Kept, true, false},
};

// The losses a writer tells of, by format and a text its warning holds, and what the write is then
// compared without: the property the format cannot hold.
struct WarnedLoss {
  uint32_t format;
  const char* named;
  Stereo stereo;  // the stereo compared after the loss
};
// A MOL2 or MacroModel record cannot mark a double bond's cis/trans stereo unspecified: readers
// take it from the coordinates.
constexpr WarnedLoss kWarnedLosses[] = {
    {QZChem::QZFormat::MOL2, "cis/trans", Stereo::TetrahedralInCoordinates},
    {QZChem::QZFormat::MOL2H, "cis/trans", Stereo::TetrahedralInCoordinates},
    {QZChem::QZFormat::MMOD, "cis/trans", Stereo::TetrahedralInCoordinates},
};

// The atoms in index order, hydrogens left out unless kept.
std::vector<const QZAtomBase*> Atoms(const QZMolBase& mol, bool hydrogens) {
  std::vector<const QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (hydrogens || atom->GetAtomicNum() != 1) atoms.push_back(*atom);
  }
  std::sort(atoms.begin(), atoms.end(),
            [](const QZAtomBase* a, const QZAtomBase* b) { return a->GetIdx() < b->GetIdx(); });
  return atoms;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
  return text;
}

// Amino acids (the unknown one too) and nucleotides: what a sequence holds.
bool IsPolymerResidue(const std::string& name) {
  static const char* const kNames[] = {
      "ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY", "HIS", "ILE", "LEU", "LYS",
      "MET", "PHE", "PRO", "SER", "THR", "TRP", "TYR", "VAL", "UNK", "A",   "C",   "G",   "U",
      "DA",  "DC",  "DG",  "DT",  "DU"};
  for (const char* known : kNames) {
    if (name == known) return true;
  }
  return false;
}

// The amino acid of a protonation or bonding state (a sequence has one letter for both), else the
// name itself.
std::string AminoAcidOfState(const std::string& name) {
  static const char* const kStates[][2] = {
      {"ASH", "ASP"}, {"CYX", "CYS"}, {"CYH", "CYS"}, {"CYM", "CYS"}, {"GLH", "GLU"},
      {"HID", "HIS"}, {"HIE", "HIS"}, {"HIP", "HIS"}, {"LYN", "LYS"}, {"TYM", "TYR"}};
  for (const auto& state : kStates) {
    if (name == state[0]) return state[1];
  }
  return name;
}

// The residue the FASTA reader builds of a nucleotide's letter: it reads peptides only, so A, C,
// G and T come back as alanine, cysteine, glycine and threonine. U, no amino-acid letter, stays.
std::string ReadBackOfNucleotide(const std::string& name) {
  static const char* const kLetters[][2] = {{"A", "ALA"},  {"C", "CYS"},  {"G", "GLY"},
                                            {"DA", "ALA"}, {"DC", "CYS"}, {"DG", "GLY"},
                                            {"DT", "THR"}};
  for (const auto& letter : kLetters) {
    if (name == letter[0]) return letter[1];
  }
  return name;
}

// The polymer residues in the molecule's atom order, one entry per residue, nucleotides as FASTA
// reads them back. That order, not the atom indices, is the one a writer walks: residue
// perception orders the atoms residue by residue and leaves their indices, which in a cyclic
// peptide come back to the first residue at the end.
std::string Sequence(const QZMolBase& mol) {
  std::vector<std::string> names;
  std::string last;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(**atom);
    const std::string name = AminoAcidOfState(QZSystem::QZTrim(residue.Name));
    if (!IsPolymerResidue(name)) continue;
    // Alternative residues at one position (microheterogeneity) are one entry of a sequence.
    const std::string key =
        std::to_string(residue.ResidueNumber) + "/" + residue.ChainId + residue.InsertCode;
    if (key == last) continue;
    last = key;
    names.push_back(ReadBackOfNucleotide(name));
  }
  return Join(names);
}

// Position of each atom among atoms, by index.
std::map<uint32_t, size_t> Positions(const std::vector<const QZAtomBase*>& atoms) {
  std::map<uint32_t, size_t> position;
  for (size_t i = 0; i < atoms.size(); ++i) position[atoms[i]->GetIdx()] = i;
  return position;
}

std::string BondList(const QZMolBase& mol, const std::vector<const QZAtomBase*>& atoms,
                     bool orders) {
  const std::map<uint32_t, size_t> position = Positions(atoms);
  std::vector<std::string> bonds;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const auto a = position.find(bond->GetBgn()->GetIdx());
    const auto b = position.find(bond->GetEnd()->GetIdx());
    if (a == position.end() || b == position.end()) continue;
    std::string text = std::to_string(std::min(a->second, b->second)) + "-" +
                       std::to_string(std::max(a->second, b->second));
    if (orders) text += bond->IsAromatic() ? ":a" : ":" + std::to_string(bond->GetOrder());
    bonds.push_back(text);
  }
  std::sort(bonds.begin(), bonds.end());
  return Join(bonds);
}

bool IsMetal(uint32_t atomicNumber) {
  static const uint32_t kNonMetals[] = {1, 2, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 33, 34,
                                        35, 36, 52, 53, 54, 85, 86};
  for (uint32_t z : kNonMetals) {
    if (z == atomicNumber) return false;
  }
  return atomicNumber != 0;
}

// The graph without bond orders, independent of atom order: each atom's element with the sorted
// elements of its neighbours, sorted. Bonds to metals are left out (InChI cuts them).
std::string Connectivity(const std::vector<const QZAtomBase*>& atoms) {
  std::vector<std::string> entries;
  for (const QZAtomBase* atom : atoms) {
    if (IsMetal(atom->GetAtomicNum())) continue;
    std::vector<uint32_t> neighbours;
    for (QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) {
      if (nbr->GetAtomicNum() != 1 && !IsMetal(nbr->GetAtomicNum())) {
        neighbours.push_back(nbr->GetAtomicNum());
      }
    }
    std::sort(neighbours.begin(), neighbours.end());
    std::string entry = std::to_string(atom->GetAtomicNum()) + "(";
    for (uint32_t z : neighbours) entry += std::to_string(z) + " ";
    entries.push_back(entry + ")");
  }
  std::sort(entries.begin(), entries.end());
  return Join(entries);
}

std::string CanonicalSmiles(const QZMolBase& mol, bool hydrogens, bool stereo, bool isotopes) {
  namespace Flavor = QZChem::QZOFlavor::SMILES;
  uint32_t flavor = Flavor::CanonicalOrder;
  if (hydrogens) flavor |= Flavor::KeepExplicitHydrogens;
  if (stereo) flavor |= Flavor::WriteAtomStereo | Flavor::WriteBondStereo;
  if (isotopes) flavor |= Flavor::WriteIsotopes;
  std::string smiles;
  return QZChem::QZCreateSmilesString(smiles, mol, flavor) ? smiles : "(no SMILES)";
}

// Readers leave aromaticity and stereo as their format gives them: SMILES and MDL carry aromatic
// bonds or Kekule forms, stereo is perceived from 3D coordinates by some readers only, and a
// SMILES mark stays on any atom of three or four neighbours. Both sides of a comparison are
// therefore given our aromaticity model, in 3D the stereo their coordinates give, and atom stereo
// only where an atom can carry it, as the writers that keep stereo do before they write. A
// format that keeps no hydrogen atoms may read a plain hydrogen back as an atom or as a count
// (a stereocentre that also holds a deuterium keeps its hydrogen as an atom), so both sides then
// hold their plain hydrogens as counts. PDB and mmCIF have no hydrogen counts: their writers make
// atoms of the implicit hydrogens a reader would not count again (and, of drawn molecules, those
// it would not complete from charges), so they are compared as atoms.
std::unique_ptr<QZGraphMolecule> Normalized(const QZMolBase& mol, const Keeps& keeps) {
  const bool hydrogenAtoms = keeps.hydrogens;
  auto copy = std::make_unique<QZGraphMolecule>(mol);
  if (keeps.zeroOrderAsSingle) {
    for (QZIterHandle<QZBondBase> bond(copy->GetBonds()); bond; ++bond) {
      if (bond->GetOrder() == 0) bond->SetOrder(1);
    }
  }
  if (keeps.reactionAsMolecule) {
    copy->SetRxn(false);
    for (QZIterHandle<QZAtomBase> atom(copy->GetAtoms()); atom; ++atom) atom->SetRxnRole(0);
  }
  if (keeps.format == QZChem::QZFormat::PDB) QZChem::QZPDBMakeHydrogensExplicit(*copy);
  if (keeps.format == QZChem::QZFormat::MMCIF) QZChem::QZMakeDrawnMoleculeHydrogensExplicit(*copy);
  QZChem::QZAssignAromaticFlags(*copy, QZChem::QZAroModel::Quorvane);
  if (copy->GetDimension() == 3) QZChem::QZPrepareStereoForWrite(*copy, false, "WriteRoundTrip");
  const std::vector<uint8_t> canCarry = QZChem::QZGetTetrahedralStereoAtoms(*copy);
  for (QZIterHandle<QZAtomBase> atom(copy->GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() < canCarry.size() && canCarry[atom->GetIdx()]) continue;
    atom->SetStereo(std::vector<QZAtomBase*>(), QZChem::QZStereo::Tetrahedral,
                    QZChem::QZStereo::None);
  }
  // Last, as the fold keeps the stereo the steps above left.
  if (!hydrogenAtoms) QZChem::QZFoldHydrogensIntoCounts(*copy, false, false, true);
  return copy;
}

void DropCisTransStereo(QZMolBase& mol) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bond->SetStereo(std::vector<QZAtomBase*>(), QZChem::QZStereo::CisTrans, QZChem::QZStereo::None);
  }
}

// A format that keeps stereo in its coordinates alone: tetrahedral stereo needs depth, cis/trans
// stereo coordinates of any kind.
void DropStereoTheCoordinatesCannotShow(QZMolBase& mol) {
  const uint32_t dimension = QZChem::QZDetermineDimension(mol);
  if (dimension == 3) return;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atom->SetStereo(std::vector<QZAtomBase*>(), QZChem::QZStereo::Tetrahedral,
                    QZChem::QZStereo::None);
  }
  if (dimension == 0 || QZChem::QZCoordinatesCoincide(mol)) DropCisTransStereo(mol);
}

}  // namespace

const Keeps* KeepsOf(uint32_t format) {
  for (const Keeps& keeps : kKeeps) {
    if (keeps.format == format) return &keeps;
  }
  return nullptr;
}

const Keeps* KeepsOf(uint32_t format, const QZMolBase& mol) {
  const bool macromolecule = format == QZChem::QZFormat::CIF && QZChem::QZHasResidues(mol);
  return KeepsOf(macromolecule ? QZChem::QZFormat::MMCIF : format);
}

Keeps WithEverythingIsomeric(const Keeps& keeps) {
  Keeps whole = keeps;
  if (whole.stereo != Stereo::None) {
    whole.stereo = Stereo::Kept;
    whole.isotopes = true;
  }
  return whole;
}

Keeps WithoutWarnedLosses(const Keeps& keeps, const std::string& message) {
  Keeps kept = keeps;
  for (const WarnedLoss& loss : kWarnedLosses) {
    if (loss.format == keeps.format && message.find(loss.named) != std::string::npos) {
      kept.stereo = loss.stereo;
    }
  }
  if (message.find("zero-order bonds are written as single") != std::string::npos) {
    kept.zeroOrderAsSingle = true;
  }
  if (message.find("holds no reaction roles") != std::string::npos) kept.reactionAsMolecule = true;
  return kept;
}

std::vector<std::string> Summary(const QZMolBase& given, const Keeps& keeps) {
  if (keeps.residuesOnly) {
    if (QZChem::QZHasResidues(given)) return {"sequence " + Sequence(given)};
    // Molecules read without residues have them perceived from their graph, as the writer does.
    QZGraphMolecule perceived(given);
    QZChem::QZPerceiveResidues(perceived, 0);
    return {"sequence " + Sequence(perceived)};
  }
  const std::unique_ptr<QZGraphMolecule> normalized = Normalized(given, keeps);
  const QZMolBase& mol = *normalized;
  const std::vector<const QZAtomBase*> atoms = Atoms(mol, keeps.hydrogens);
  std::vector<std::string> elements;
  std::vector<std::string> charges;
  for (const QZAtomBase* atom : atoms) {
    elements.push_back(std::to_string(atom->GetAtomicNum()));
    charges.push_back(std::to_string(atom->GetFormalCharge()));
  }
  if (keeps.order == Order::Canonical) {
    std::sort(elements.begin(), elements.end());
    std::sort(charges.begin(), charges.end());
  }
  std::vector<std::string> lines = {"atoms " + std::to_string(atoms.size()),
                                    "elements " + Join(elements)};
  if (keeps.charges) lines.push_back("charges " + Join(charges));
  if (keeps.bonds != Bonds::None) {
    if (keeps.order == Order::Kept) {
      lines.push_back("bonds " + BondList(mol, atoms, keeps.bonds == Bonds::Orders));
    } else if (keeps.bonds == Bonds::Connectivity) {
      lines.push_back("connectivity " + Connectivity(atoms));
    } else {
      lines.push_back("graph " + CanonicalSmiles(mol, keeps.hydrogens, false, false));
    }
  }
  if (keeps.stereo != Stereo::None) {
    if (keeps.stereo != Stereo::Kept) DropStereoTheCoordinatesCannotShow(*normalized);
    if (keeps.stereo == Stereo::TetrahedralInCoordinates) DropCisTransStereo(*normalized);
    lines.push_back("stereo " + CanonicalSmiles(mol, keeps.hydrogens, true, keeps.isotopes));
  }
  return lines;
}

std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& got) {
  for (size_t i = 0; i < expected.size() && i < got.size(); ++i) {
    if (expected[i] != got[i]) {
      auto cut = [](const std::string& text) {
        return text.size() > 160 ? text.substr(0, 160) + "..." : text;
      };
      return "wrote " + cut(expected[i]) + " | read " + cut(got[i]);
    }
  }
  return expected.size() == got.size() ? "" : "summaries differ in length";
}

}  // namespace QZWriteComparison
