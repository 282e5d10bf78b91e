// Writing one molecule as a molecule JSON object: the member order, the atom and bond defaults
// chosen so that the commonest values need not be repeated, residues, conformers with their
// coordinates and groups, SD data and generic data. The molecule written is only read.
#include <algorithm>  // for std::sort
#include <cfloat>     // for FLT_MAX
#include <cmath>      // for std::floor, std::isfinite
#include <map>        // for std::map
#include <memory>     // for std::unique_ptr
#include <set>        // for std::set
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/json/qzjsonnames.h"              // for QZChem::GetBondStereoName
#include "chem/formats/json/qzjsonstereoref.h"          // for QZChem::QZJSONStereoReference
#include "chem/formats/json/qzmoljson.h"                // for QZChem::QZMolToJSONValue
#include "chem/formats/json/qzmoljsonflavors.h"         // for QZChem::QZOFlavor::JSON
#include "chem/formats/json/qzmoljsonkeys.h"            // for QZChem::kQZJSONAtomKeys
#include "chem/formats/json/qzmoljsonlimits.h"          // for QZChem::kJSONMaxIsotope
#include "chem/formats/qzanisou.h"                      // for QZChem::QZGetAnisouArray
#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"                 // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"                      // for QZChem::QZConfBase
#include "chem/model/qzdimension.h"                     // for QZChem::QZDetermineDimension
#include "chem/model/qzgroup.h"                         // for QZChem::QZGroupBase
#include "chem/model/qzgrouplist.h"                     // for QZChem::QZGetLiveGroups
#include "chem/model/qzmcmolbase.h"                     // for QZChem::QZMCMolBase
#include "chem/model/qzmoltags.h"                       // for QZChem::QZFixedTag, QZPerceived
#include "chem/model/qzsddata.h"                        // for QZChem::QZGetSDDataPairs
#include "chem/perception/qzaromaticity.h"              // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/perception/residue/qzresidue.h"          // for QZChem::QZResidue
#include "chem/smiles/qzsmilesflavor.h"                 // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"                 // for QZChem::QZCreateSmilesString
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZ3DToAtomStereo
#include "chem/styles/qzstylelist.h"                    // for QZChem::QZStyleListToJSON
#include "foundation/qzerrorhandler.h"                  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle
#include "foundation/qzjsondata.h"                      // for QZSystem::QZWriteJSONData
#include "foundation/qzjsondocument.h"                  // for QZSystem::QZJSONReaderVersion
#include "foundation/qzjsonwriting.h"                   // for QZSystem::QZEscapeAngleBrackets

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZJSONWriter;
namespace Flag = QZOFlavor::JSON;

namespace {

// Turns one molecule into a JSON object by walking its atoms, bonds and conformers, leaving out
// members whose value equals a default. Both entry points run the same template and differ in the
// function that writes the conformers. Atoms are sorted by index and the defaults are counted over
// the whole molecule before the first atom is written, because the atom and bond writers compare
// against them. Writing the atoms and bonds also fills a shared table from index to array
// position; bond ends and group members are looked up there, so atoms come before bonds, and both
// before the conformers. Values JSON or the format cannot hold are replaced with a warning, and
// writing goes on.
constexpr uint32_t kMarkTag = 55;  // "QZBondStereo": the 2D bond mark
constexpr uint32_t kLargeSmilesAtoms = 500;
// Canonical SMILES is asked for below kLargeSmilesAtoms: a copy of 499 atoms gets this flavor, one
// of 500 the non-canonical flavor below. Both keep isomeric and enhanced stereo information.
constexpr uint32_t kSmilesFlavor =
    QZOFlavor::SMILES::CanonicalIsomeric | QZOFlavor::SMILES::EnhancedStereoGroups;
constexpr uint32_t kLargeSmilesFlavor =
    QZOFlavor::SMILES::Isomeric | QZOFlavor::SMILES::EnhancedStereoGroups;
// Steps per unit of a rounded value, which gives five decimals.
constexpr int kCoordResolution = 100000;

void Key(QZJSONWriter& writer, const char* key) { writer.Key(key); }

// The text is taken by value because the escaping changes it in place, so the caller's string
// stays as it was. The length is passed along, so a zero character inside the text does not end
// it.
void Text(QZJSONWriter& writer, std::string text, uint32_t flags) {
  if (flags & Flag::EscapeAngleBrackets) QZSystem::QZEscapeAngleBrackets(text);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Passing 0 as flags writes the text without escaping, which suits fixed names such as the stereo
// and role names.
void Member(QZJSONWriter& writer, const char* key, const std::string& text, uint32_t flags) {
  Key(writer, key);
  Text(writer, text, flags);
}

// floor(v * 100000 + 0.5) / 100000 of the single-precision value.
double Rounded(float value) {
  // Widening to double first keeps the scaling exact enough to drop the float's noise: 1.1f is
  // about 1.10000002 and becomes 1.1. Halves go upwards, also below zero, and -0.000004 becomes 0
  // rather than a small negative number.
  return std::floor(static_cast<double>(value) * kCoordResolution + 0.5) / kCoordResolution;
}

// JSON has no number for an infinity or a NaN (a bare Infinity is no JSON, and no reader takes
// it): a value that overflowed is written as the largest float of its sign, which every reader
// takes and ours reads back as that float, and a NaN as 0, with the warning.
double FiniteNumber(double value, const char* array, size_t position, const char* key) {
  // A finite value passes through unrounded; callers wanting five decimals use RoundedFinite.
  if (std::isfinite(value)) return value;
  // NaN has to be tested first, since copysign would turn it into a largest float of either sign.
  const double written = std::isnan(value) ? 0.0 : std::copysign(double{FLT_MAX}, value);
  QZErrorHandler::Warning("JSON: %s[%d].%s is not a finite number, using %g instead", array,
                          static_cast<int>(position), key, written);
  return written;
}

// A rounded value as above, finite.
double RoundedFinite(float value, const char* array, size_t position, const char* key) {
  // The test comes before the rounding because floor leaves an infinity or a NaN as it is. Even
  // the largest float can be scaled here without overflow, as the arithmetic is in double.
  return std::isfinite(value) ? Rounded(value) : FiniteNumber(value, array, position, key);
}

// The sorted order becomes the order of the "atoms" array and of each "coords" array, so both must
// use this one vector. Indices may have gaps: atoms 0, 2 and 5 get positions 0, 1 and 2.
std::vector<const QZAtomBase*> SortedAtoms(const QZMolBase& mol) {
  std::vector<const QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  std::sort(atoms.begin(), atoms.end(),
            [](const QZAtomBase* a, const QZAtomBase* b) { return a->GetIdx() < b->GetIdx(); });
  return atoms;
}

// Unlike the atoms, bonds stay in iteration order; WriteBonds records where each one lands, so no
// sorting is needed.
std::vector<const QZBondBase*> BondsOf(const QZMolBase& mol) {
  std::vector<const QZBondBase*> bonds;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bonds.push_back(*bond);
  }
  return bonds;
}

// Atom index to position in "atoms" and bond index to position in "bonds".
struct Positions {
  // Both vectors are looked up by index, so they are sized by the largest index rather than the
  // count. Entries start at 0 and mean something only once WriteAtoms or WriteBonds has set them.
  std::vector<uint32_t> atoms;
  std::vector<uint32_t> bonds;
};

// The initial values are what a reader must assume where no defaults object is present: the two
// functions writing those objects leave out a value equal to its initial one. Changing one here
// changes the meaning of the JSON.
struct Defaults {
  uint32_t imphcount = 0;
  bool atomChiral = false;
  uint32_t order = 1;
  bool ring = false;
  bool aromatic = false;
  bool bondChiral = false;
};

// Picks the commonest hydrogen count and bond order, and turns a flag on when at least half of the
// atoms or bonds carry it. For benzene with alternating bonds this gives one hydrogen, order 1
// (three against three, the lower wins), ring and aromatic.
Defaults ComputeDefaults(const std::vector<const QZAtomBase*>& atoms,
                         const std::vector<const QZBondBase*>& bonds) {
  Defaults defaults;
  uint32_t hCounts[10] = {};
  size_t chiral = 0;
  for (const QZAtomBase* atom : atoms) {
    // The test keeps the index inside the ten counters; a larger count is merely not a candidate
    // for the default and is written on its atom.
    if (atom->GetImplicitHCount() <= 9) ++hCounts[atom->GetImplicitHCount()];
    if (atom->IsChiral()) ++chiral;
  }
  // The strict comparison leaves a tie with the smaller count, so with three atoms at 0 and three
  // at 1 the default stays 0 and need not be written.
  for (uint32_t count = 1; count < 10; ++count) {
    if (hCounts[count] > hCounts[defaults.imphcount]) defaults.imphcount = count;
  }
  // Half is enough: 2 chiral atoms of 4 make chiral the default. The check for no atoms is needed
  // because 0 >= 0 would hold.
  defaults.atomChiral = !atoms.empty() && 2 * chiral >= atoms.size();
  uint32_t orders[5] = {};
  size_t ring = 0, aromatic = 0, bondChiral = 0;
  for (const QZBondBase* bond : bonds) {
    if (bond->GetOrder() <= 4) ++orders[bond->GetOrder()];
    ring += bond->IsInRing();
    aromatic += bond->IsAromatic();
    bondChiral += bond->IsChiral();
  }
  defaults.order = 1;
  uint32_t best = 0;
  // Order 0 takes part as a candidate, and a tie again goes to the lower order.
  for (uint32_t order = 0; order < 5; ++order) {
    if (orders[order] > orders[best]) best = order;
  }
  // Without bonds the counters are all 0 and best would be 0, so the order stays at 1.
  if (!bonds.empty()) defaults.order = best;
  defaults.ring = !bonds.empty() && 2 * ring >= bonds.size();
  defaults.aromatic = !bonds.empty() && 2 * aromatic >= bonds.size();
  defaults.bondChiral = !bonds.empty() && 2 * bondChiral >= bonds.size();
  return defaults;
}

void WriteAtomDefaults(QZJSONWriter& writer, const Defaults& d) {
  // Nothing is written when both values are the ones a reader assumes anyway, which avoids an
  // empty object.
  if (d.imphcount == 0 && !d.atomChiral) return;
  Key(writer, "atomdefaults");
  writer.StartObject();
  if (d.atomChiral) {
    Key(writer, "chiral");
    writer.Bool(true);
  }
  if (d.imphcount != 0) {
    Key(writer, "imphcount");
    writer.Uint(d.imphcount);
  }
  writer.EndObject();
}

void WriteBondDefaults(QZJSONWriter& writer, const Defaults& d) {
  // The order counts as unremarkable at 1, not at 0, so a default order of 0 is written out.
  if (d.order == 1 && !d.ring && !d.aromatic && !d.bondChiral) return;
  Key(writer, "bonddefaults");
  writer.StartObject();
  if (d.order != 1) {
    Key(writer, "order");
    writer.Uint(d.order);
  }
  const std::pair<const char*, bool> flags[] = {
      {"ring", d.ring}, {"aromatic", d.aromatic}, {"chiral", d.bondChiral}};
  for (const auto& [key, value] : flags) {
    if (!value) continue;
    Key(writer, key);
    writer.Bool(true);
  }
  writer.EndObject();
}

// Without a perceived flag the whole object is left out, the aromaticity model included.
void WritePerceived(QZJSONWriter& writer, const QZMolBase& mol) {
  std::vector<const char*> names;
  for (const QZJSONPerceivedName& flag : kQZJSONPerceivedNames) {
    if (mol.HasPerceived(flag.bit)) names.push_back(flag.name);
  }
  if (names.empty()) return;
  Key(writer, "perceived");
  writer.StartObject();
  Key(writer, "flags");
  writer.StartArray();
  for (const char* name : names) writer.String(name);
  writer.EndArray();
  // A molecule without a stored model counts as model 0.
  const uint32_t model = mol.HasData(QZFixedTag::AromaticModel)
                             ? mol.GetUIntData(QZFixedTag::AromaticModel)
                             : 0;
  // The model is named when aromaticity is perceived under a model other than Quorvane. An
  // aromaticity flag without "aromodel" therefore stands for Quorvane.
  if (mol.HasPerceived(QZPerceived::Aromaticity) && model != QZAroModel::Quorvane) {
    Key(writer, "aromodel");
    writer.String(encodeAromodel(model));
  }
  writer.EndObject();
}

// Handedness has a meaning only against an order of neighbours, so that order comes from the
// shared helper QZJSONAtomStereoNeighbours and a reader must use the same one. 0 makes WriteAtom
// leave the member out.
uint32_t AtomStereo(const QZAtomBase& atom) {
  if (!atom.HasStereoSpecified(QZStereo::Tetrahedral)) return 0;
  return atom.GetStereo(QZJSONAtomStereoNeighbours(atom), QZStereo::Tetrahedral);
}

uint32_t BondStereo(const QZBondBase& bond) {
  // A stored mark takes precedence over cis/trans stereo, because a bond has one "stereo" member
  // for both. A mark of 0 also ends the search here and leaves the member out.
  if (bond.HasData(kMarkTag)) return static_cast<uint32_t>(bond.GetUIntData(kMarkTag));
  if (!bond.HasStereoSpecified(QZStereo::CisTrans)) return 0;
  // Cis or trans is stated between one reference neighbour at either end. If an end has none there
  // is nothing to compare, and 0 is returned.
  QZAtomBase* begin = QZJSONStereoReference(*bond.GetBgn(), *bond.GetEnd());
  QZAtomBase* end = QZJSONStereoReference(*bond.GetEnd(), *bond.GetBgn());
  if (!begin || !end) return 0;
  return bond.GetStereo({begin, end}, QZStereo::CisTrans);
}

// Writes the nearest limit for a value outside low to high and warns with the array position, not
// the atom or bond index. The value is a copy, so the caller's variable and the molecule keep the
// original.
void Clamped(QZJSONWriter& writer, const char* array, size_t position, const char* key,
             int value, int low, int high) {
  if (value < low || value > high) {
    value = value < low ? low : high;
    QZErrorHandler::Warning("JSON: %s[%d].%s has an invalid value, using %d instead", array,
                            static_cast<int>(position), key, value);
  }
  Key(writer, key);
  writer.Int(value);
}

// Residues merged under the residue order, numbered in that order.
using ResidueTable = std::map<QZResidue, uint32_t, bool (*)(const QZResidue&, const QZResidue&)>;

// Serves both an entry of the residue table and an atom whose residue is not in the table. The
// residue number is written in any case, while the other members are left out at their default, so
// an entry may hold "resnumber" alone.
void WriteResidueMembers(QZJSONWriter& writer, const QZResidue& r, uint32_t flags) {
  Key(writer, "resnumber");
  writer.Int(r.ResidueNumber);
  if (r.InsertCode != ' ') Member(writer, "insert", std::string(1, r.InsertCode), 0);
  if (r.Name != "UNL") Member(writer, "resname", r.Name, flags);
  if (r.ModelNumber != 0) {
    Key(writer, "model");
    writer.Int(r.ModelNumber);
  }
  if (r.ChainId != " ") Member(writer, "chain", r.ChainId, 0);
  if (r.FragmentNumber != 0) {
    Key(writer, "fragment");
    writer.Int(r.FragmentNumber);
  }
  if (r.SecondaryStructure != 0) {
    Key(writer, "secondary");
    writer.Int(r.SecondaryStructure);
  }
}

ResidueTable WriteResidueTable(QZJSONWriter& writer, const std::vector<const QZAtomBase*>& atoms,
                               uint32_t flags) {
  // The map's comparator is a function pointer, so it must be given here; a default-constructed
  // table would hold a null one and fail at the first comparison.
  ResidueTable table(QZResidueLess);
  for (const QZAtomBase* atom : atoms) {
    // Where several atoms have residues equal under QZResidueLess, the first one stays as the key.
    // The 0 is a placeholder until the numbering below.
    if (QZAtomHasResidueData(*atom)) table.emplace(QZGetAtomResidue(*atom), 0);
  }
  if (table.empty()) return table;
  Key(writer, "residues");
  writer.StartArray();
  uint32_t number = 0;
  // Numbers can be given only after the last insertion, since a later residue may sort in front of
  // earlier ones. Iteration follows the key order, so the number equals the entry's place in the
  // array.
  for (auto& [residue, position] : table) {
    position = number++;
    writer.StartObject();
    WriteResidueMembers(writer, residue, flags);
    writer.EndObject();
  }
  writer.EndArray();
  return table;
}

void WriteAtomResidue(QZJSONWriter& writer, const ResidueTable& table, const QZAtomBase& atom,
                      size_t position, uint32_t flags) {
  int anisou[6];
  // Stands before the residue check, so an atom without residue data still gets its "anisou"
  // values.
  if (QZGetAnisouArray(anisou, atom)) {
    Key(writer, "anisou");
    writer.StartArray();
    for (const int u : anisou) writer.Int(u);
    writer.EndArray();
  }
  if (!QZAtomHasResidueData(atom)) return;
  const QZResidue& r = QZGetAtomResidue(atom);
  const auto found = table.find(r);
  // The usual case is a reference by number into "residues"; a residue the table lacks is written
  // out on the atom itself.
  if (found != table.end()) {
    Key(writer, "resindex");
    writer.Uint(found->second);
  } else {
    WriteResidueMembers(writer, r, flags);
  }
  // From here on the values come from the atom's own residue data, not from the table entry, which
  // was copied from the first atom of that residue.
  if (r.HetAtom) {
    Key(writer, "hetero");
    writer.Bool(true);
  }
  // 1 for occupancy and 20 for the B factor are the values a reader assumes when the member is
  // missing. A NaN compares unequal to both, so it reaches RoundedFinite and is written as 0 with
  // a warning.
  if (r.Occupancy != 1.0f) {
    Key(writer, "occupancy");
    writer.Double(RoundedFinite(r.Occupancy, "atoms", position, "occupancy"));
  }
  if (r.BFactor != 20.0f) {
    Key(writer, "bfactor");
    writer.Double(RoundedFinite(r.BFactor, "atoms", position, "bfactor"));
  }
  if (r.SerialNumber != 0) {
    Key(writer, "serialnumber");
    writer.Int(r.SerialNumber);
  }
  if (r.AlternateLocation != ' ') {
    Member(writer, "alternatelocation", std::string(1, r.AlternateLocation), 0);
  }
}

// Position is the place in the "atoms" array and serves the warnings. The defaults must be those
// already written for this molecule, since members equal to them are left out.
void WriteAtom(QZJSONWriter& writer, const QZAtomBase& atom, size_t position, const Defaults& d,
               const ResidueTable& residues, uint32_t flags) {
  writer.StartObject();
  int atno = static_cast<int>(atom.GetAtomicNum());
  // A missing "atno" means carbon.
  if (atom.GetAtomicNum() != QZAtomicNum::Carbon) {
    Clamped(writer, "atoms", position, "atno", atno, 0, kJSONLastAtomicNumber);
  }
  atno = atno > kJSONLastAtomicNumber ? kJSONLastAtomicNumber : atno;
  if (atom.GetImplicitHCount() != d.imphcount) {
    // Capping at one above the limit before the cast keeps a huge count recognisable as too large,
    // so Clamped writes the upper limit and warns. The isotope below is treated the same way.
    Clamped(writer, "atoms", position, "imphcount", static_cast<int>(std::min(
        atom.GetImplicitHCount(), kJSONMaxImplicitH + 1)), 0, kJSONMaxImplicitH);
  }
  if (atom.GetIsotope() != 0) {
    Clamped(writer, "atoms", position, "isotope", static_cast<int>(std::min(
        atom.GetIsotope(), kJSONMaxIsotope + 1)), 0, kJSONMaxIsotope);
  }
  if (atom.GetFormalCharge() != 0) {
    Clamped(writer, "atoms", position, "formalcharge", atom.GetFormalCharge(), -kJSONMaxCharge,
            kJSONMaxCharge);
  }
  // Written at full precision, without the five-decimal rounding used for coordinates.
  if ((flags & Flag::PartialCharges) && atom.GetPartialCharge() != 0.0) {
    Key(writer, "partialcharge");
    writer.Double(FiniteNumber(atom.GetPartialCharge(), "atoms", position, "partialcharge"));
  }
  // Either value can appear: where chiral is the default, an atom that is not chiral gets an
  // explicit false.
  if (atom.IsChiral() != d.atomChiral) {
    Key(writer, "chiral");
    writer.Bool(atom.IsChiral());
  }
  if (const uint32_t stereo = AtomStereo(atom)) Member(writer, "stereo", QZGetAtomStereoName(stereo), 0);
  if ((flags & Flag::AtomNames) && atom.GetName()[0]) Member(writer, "name", atom.GetName(), flags);
  if (const uint32_t map = atom.GetMapIdx()) {
    // An atom of atomic number 0 carries its map index as an R-group number when that flag is set:
    // index 2 gives "rgroup": [2]. Otherwise the same number goes to "mapidx", so an atom has one
    // of the two at most.
    if (atno == 0 && (flags & Flag::RGroups)) {
      Key(writer, "rgroup");
      writer.StartArray();
      writer.Uint(map);
      writer.EndArray();
    } else {
      Key(writer, "mapidx");
      writer.Uint(map);
    }
  }
  if (flags & Flag::Reaction) {
    // A role without a name gives null and is left out.
    if (const char* role = encodeRxnRole(atom.GetRxnRole())) Member(writer, "rxnrole", role, 0);
  }
  if (flags & Flag::Residues) WriteAtomResidue(writer, residues, atom, position, flags);
  if (flags & Flag::GenericData) QZSystem::QZWriteJSONData(writer, atom, kQZJSONAtomKeys, flags);
  writer.EndObject();
}

// Must run before WriteBonds and the conformers, because it fills positions.atoms. With no atoms,
// neither the defaults nor the array appears.
void WriteAtoms(QZJSONWriter& writer, const std::vector<const QZAtomBase*>& atoms,
                const Defaults& d, Positions& positions, uint32_t flags) {
  if (atoms.empty()) return;
  WriteAtomDefaults(writer, d);
  ResidueTable residues(QZResidueLess);
  // The table precedes "atoms" in the output, and its numbers are needed as "resindex" while the
  // atoms are written. Without the flag it stays empty and is not consulted.
  if (flags & Flag::Residues) residues = WriteResidueTable(writer, atoms, flags);
  Key(writer, "atoms");
  writer.StartArray();
  for (size_t i = 0; i < atoms.size(); ++i) {
    positions.atoms[atoms[i]->GetIdx()] = static_cast<uint32_t>(i);
    WriteAtom(writer, *atoms[i], i, d, residues, flags);
  }
  writer.EndArray();
}

void WriteBonds(QZJSONWriter& writer, const std::vector<const QZBondBase*>& bonds,
                const Defaults& d, Positions& positions, uint32_t flags) {
  if (bonds.empty()) return;
  WriteBondDefaults(writer, d);
  Key(writer, "bonds");
  writer.StartArray();
  for (size_t i = 0; i < bonds.size(); ++i) {
    const QZBondBase& bond = *bonds[i];
    // Recorded for WriteGroups, which refers to bonds by their place in this array.
    positions.bonds[bond.GetIdx()] = static_cast<uint32_t>(i);
    writer.StartObject();
    Key(writer, "atoms");
    writer.StartArray();
    // Bond ends are array positions, not atom indices: with atoms 0, 2 and 5, a bond from 2 to 5
    // is written as [1, 2].
    writer.Uint(positions.atoms[bond.GetBgnIdx()]);
    writer.Uint(positions.atoms[bond.GetEndIdx()]);
    writer.EndArray();
    if (bond.GetOrder() != d.order) {
      // The order is unsigned, and a huge one could turn negative in the cast and be clamped to 0.
      // Capped at 5 first, it is still too large to be mistaken for a small order.
      Clamped(writer, "bonds", i, "order", static_cast<int>(std::min(bond.GetOrder(), 5u)), 0,
              kJSONMaxBondOrder);
    }
    // The pairs say whether a flag differs from its default and so must be written; the value to
    // write is in the array after them, in the same sequence.
    const std::pair<const char*, bool> marks[] = {{"ring", bond.IsInRing() != d.ring},
                                                  {"aromatic", bond.IsAromatic() != d.aromatic},
                                                  {"chiral", bond.IsChiral() != d.bondChiral}};
    const bool values[] = {bond.IsInRing(), bond.IsAromatic(), bond.IsChiral()};
    for (size_t k = 0; k < 3; ++k) {
      if (!marks[k].second) continue;
      Key(writer, marks[k].first);
      writer.Bool(values[k]);
    }
    if (const uint32_t stereo = BondStereo(bond)) {
      Member(writer, "stereo", GetBondStereoName(stereo), 0);
    }
    if (flags & Flag::GenericData) QZSystem::QZWriteJSONData(writer, bond, kQZJSONBondKeys, flags);
    writer.EndObject();
  }
  writer.EndArray();
}

void WriteSDData(QZJSONWriter& writer, const QZSystem::QZBase& owner, uint32_t flags) {
  QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(owner));
  // Testing before the key is written avoids an empty "sddata" array.
  if (!pair) return;
  Key(writer, "sddata");
  writer.StartArray();
  for (; pair; ++pair) {
    // Pairs are written as two-element arrays instead of object members, which keeps their order
    // and lets a key occur more than once.
    writer.StartArray();
    Text(writer, pair->key, flags);
    Text(writer, pair->value, flags);
    writer.EndArray();
  }
  writer.EndArray();
}

// Positions must already be filled by WriteAtoms and WriteBonds; both callers ensure this by
// asking for groups only under the Atoms flag.
void WriteGroups(QZJSONWriter& writer, const QZMolBase& owner, const Positions& positions) {
  if (owner.NumAtoms() == 0) return;
  std::vector<const QZGroupBase*> groups;
  for (const QZGroupBase* group : QZGetLiveGroups(owner)) {
    // Groups that are empty or whose type has no name are dropped. Collecting the rest first shows
    // whether the "groups" key is needed at all.
    if (!group->IsEmpty() && QZGetGroupTypeName(group->GetGroupType())[0]) groups.push_back(group);
  }
  if (groups.empty()) return;
  Key(writer, "groups");
  writer.StartArray();
  for (const QZGroupBase* group : groups) {
    writer.StartObject();
    Key(writer, "gtype");
    writer.String(QZGetGroupTypeName(group->GetGroupType()));
    if (group->NumAtoms() > 0) {
      Key(writer, "atoms");
      writer.StartArray();
      for (QZSystem::QZIterHandle<QZAtomBase> atom(group->GetAtoms()); atom; ++atom) {
        writer.Uint(positions.atoms[atom->GetIdx()]);
      }
      writer.EndArray();
    }
    if (group->NumBonds() > 0) {
      Key(writer, "bonds");
      writer.StartArray();
      for (QZSystem::QZIterHandle<QZBondBase> bond(group->GetBonds()); bond; ++bond) {
        writer.Uint(positions.bonds[bond->GetIdx()]);
      }
      writer.EndArray();
    }
    writer.EndObject();
  }
  writer.EndArray();
}

// The dimension the coordinates show, except that a flat molecule stored as 3D (as a 3D file with
// every z at 0 gives it) stays 3D: its zero z components cost a few bytes, and reading it back as
// 2D would have stereo taken from wedges instead of from the coordinates.
uint32_t WrittenDimension(const QZMolBase& coordsOwner) {
  const uint32_t shown = QZDetermineDimension(coordsOwner);
  // Only a shown dimension of 2 is raised. Coordinates that show 0 stay at 0 even in a molecule
  // stored as 3D, and the callers then write no coordinates.
  return shown == 2 && coordsOwner.GetDimension() == 3 ? 3 : shown;
}

// "dimension" and "coords" of the atoms in array order; false when the coordinates could not be
// read.
bool WriteCoords(QZJSONWriter& writer, const QZMolBase& coordsOwner, uint32_t dimension,
                 const std::vector<const QZAtomBase*>& atoms) {
  // The buffer holds three floats per atom index, gaps included, so atom 5 has its values at 15 to
  // 17.
  std::vector<float> coords(3 * static_cast<size_t>(coordsOwner.GetMaxAtomIdx()));
  // Leaves before the first key is written, so the caller's open conformer object remains valid
  // JSON without the coordinates.
  if (!coords.empty() && !coordsOwner.GetCoords(coords.data())) return false;
  Key(writer, "dimension");
  writer.Uint(dimension);
  if (coords.empty()) return true;
  Key(writer, "coords");
  writer.StartArray();
  static const char* const kAxes[3] = {"x", "y", "z"};
  for (size_t position = 0; position < atoms.size(); ++position) {
    writer.StartArray();
    // A 2D molecule writes x and y and skips the stored z.
    for (uint32_t k = 0; k < dimension; ++k) {
      writer.Double(
          RoundedFinite(coords[3 * atoms[position]->GetIdx() + k], "coords", position, kAxes[k]));
    }
    writer.EndArray();
  }
  writer.EndArray();
  return true;
}

// A molecule whose coordinates are all 0 still writes its conformer object when it has groups,
// which live there.
void WriteSingleConf(QZJSONWriter& writer, const QZMolBase& mol,
                     const std::vector<const QZAtomBase*>& atoms, const Positions& positions,
                     uint32_t flags) {
  const uint32_t dimension = WrittenDimension(mol);
  const bool hasCoords = dimension == 2 || dimension == 3;
  // Group members refer to places in "atoms" and "bonds", so groups count only when those arrays
  // are written.
  const bool hasGroups = (flags & Flag::Atoms) && mol.NumGroups() > 0;
  if (!hasCoords && !hasGroups) return;
  Key(writer, "conformers");
  writer.StartArray();
  writer.StartObject();
  Key(writer, "active");
  writer.Bool(true);
  // The flags are tested first, so WriteCoords runs only when coordinates are wanted, and the
  // warning stands for a real failure. Without the coordinate flag the conformer is still written,
  // with its groups if it has them.
  if (hasCoords && (flags & Flag::Atoms) && (flags & Flag::Coordinates) &&
      !WriteCoords(writer, mol, dimension, atoms)) {
    QZErrorHandler::WarningStr(std::string("JSON: genConf: could not get coordinates for ") +
                               mol.GetTitle());
  }
  if (flags & Flag::Atoms) WriteGroups(writer, mol, positions);
  writer.EndObject();
  writer.EndArray();
}

// Conformers have their own coordinates, groups and data, but share the molecule's atom list and
// positions. This relies on a conformer using the same atom and bond indices as the molecule.
void WriteMultiConfs(QZJSONWriter& writer, const QZMCMolBase& mol,
                     const std::vector<const QZAtomBase*>& atoms, const Positions& positions,
                     uint32_t flags) {
  if (mol.NumConfs() == 0) return;
  const QZConfBase* active = mol.GetActive();
  Key(writer, "conformers");
  writer.StartArray();
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    writer.StartObject();
    Key(writer, "active");
    // Without an active conformer the flag is false for all of them.
    writer.Bool(active && conf->GetIdx() == active->GetIdx());
    // HasOwnTitle keeps a title the conformer does not itself hold from being repeated on it.
    if (conf->HasOwnTitle() && conf->GetTitle()[0]) Member(writer, "title", conf->GetTitle(), flags);
    const uint32_t dimension = WrittenDimension(**conf);
    if ((flags & Flag::Atoms) && (flags & Flag::Coordinates) && (dimension == 2 || dimension == 3)) {
      WriteCoords(writer, **conf, dimension, atoms);
    }
    if (flags & Flag::Atoms) WriteGroups(writer, **conf, positions);
    if (flags & Flag::GenericData) QZSystem::QZWriteJSONData(writer, **conf, kQZJSONConfKeys, flags);
    if (flags & Flag::SDData) WriteSDData(writer, **conf, flags);
    writer.EndObject();
  }
  writer.EndArray();
}

void WriteSmiles(QZJSONWriter& writer, const QZMolBase& mol) {
  // The perception steps change the molecule they work on, and the caller's molecule must stay as
  // it is. The unique_ptr frees the copy on leaving.
  const std::unique_ptr<QZMolBase> copy(mol.CreateCopy());
  // The SMILES uses Quorvane aromaticity whatever model the molecule holds, while the aromatic
  // flags on the bonds and "aromodel" still describe the molecule's own state.
  QZAssignAromaticFlags(*copy, QZAroModel::Quorvane);
  QZPerceiveStereocenters(*copy, false);
  QZ3DToBondStereo(*copy);
  QZ3DToAtomStereo(*copy);
  std::string smiles;
  const uint32_t flavor = copy->NumAtoms() < kLargeSmilesAtoms ? kSmilesFlavor : kLargeSmilesFlavor;
  // A failed or empty SMILES leaves the member out and the rest of the molecule is written as
  // usual.
  if (QZCreateSmilesString(smiles, *copy, flavor) && !smiles.empty()) {
    Key(writer, "smiles");
    writer.String(smiles.data(), static_cast<rapidjson::SizeType>(smiles.size()));
  }
}

// WriteConfs is a parameter because the two molecule types differ in nothing else here. It has to
// be called after the atoms and bonds, whose positions it reads.
template <class Mol, class WriteConfs>
void WriteMolecule(const Mol& mol, QZJSONWriter& writer, uint32_t flags, WriteConfs writeConfs) {
  writer.StartObject();
  Key(writer, "type");
  writer.String("mol");
  Key(writer, "version");
  writer.String(QZSystem::QZJSONReaderVersion.data(),
                static_cast<rapidjson::SizeType>(QZSystem::QZJSONReaderVersion.size()));
  if (mol.GetTitle()[0]) Member(writer, "title", mol.GetTitle(), flags);
  if (flags & Flag::SMILES) WriteSmiles(writer, mol);
  if ((flags & Flag::Reaction) && mol.IsRxn()) {
    Key(writer, "rxn");
    writer.Bool(true);
  }
  Positions positions{std::vector<uint32_t>(mol.GetMaxAtomIdx(), 0),
                      std::vector<uint32_t>(mol.GetMaxBondIdx(), 0)};
  // Built even without the Atoms flag, because the conformer writers take the vector in either
  // case.
  const std::vector<const QZAtomBase*> atoms = SortedAtoms(mol);
  if (flags & Flag::Atoms) {
    const std::vector<const QZBondBase*> bonds = BondsOf(mol);
    const Defaults defaults = ComputeDefaults(atoms, bonds);
    WritePerceived(writer, mol);
    WriteAtoms(writer, atoms, defaults, positions, flags);
    WriteBonds(writer, bonds, defaults, positions, flags);
  }
  writeConfs(writer, mol, atoms, positions, flags);
  if (flags & Flag::SDData) WriteSDData(writer, mol, flags);
  if (flags & Flag::GenericData) QZSystem::QZWriteJSONData(writer, mol, kQZJSONMolKeys, flags);
  if ((flags & Flag::Styles) && QZHasStyleList(mol)) {
    Key(writer, "styles");
    QZStyleListToJSON(mol, writer);
  }
  writer.EndObject();
}

}  // namespace

// The overload is chosen by the static type: a QZMCMolBase passed as a QZMolBase reference comes
// here and is written with a single conformer.
void QZMolToJSONValue(const QZMolBase& mol, QZJSONWriter& writer, uint32_t flags) {
  WriteMolecule(mol, writer, flags, WriteSingleConf);
}

// Writes all conformers, and no "conformers" array when there are none.
void QZMolToJSONValue(const QZMCMolBase& mol, QZJSONWriter& writer, uint32_t flags) {
  WriteMolecule(mol, writer, flags, WriteMultiConfs);
}

}  // namespace QZChem
