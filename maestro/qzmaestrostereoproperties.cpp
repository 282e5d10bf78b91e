// Stereo of molecules to Maestro stereo properties and back.
#include "maestro/qzmaestrostereoproperties.h"

#include <algorithm>  // for std::sort, std::find
#include <charconv>   // for std::from_chars
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string, std::to_string
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzbondstereomarks.h"   // for QZChem::QZHasDoubleEitherMark, ...
#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"           // for QZChem::QZStereo, QZChem::QZBondOrder
#include "chem/model/qzringperception.h"    // for QZChem::QZPerceiveRings
#include "chem/model/qzsmallringsearch.h"   // for QZChem::QZSmallRingSearch
#include "chem/perception/qzcipranking.h"   // for QZChem::QZRankCIPNeighbours
#include "chem/stereo/qzstereoperception.h"  // for QZChem::QZ3DToBondStereo, ...
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZMaestro {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZSystem::QZIterHandle;

constexpr const char* kChiralityPrefix = "s_st_Chirality_";
constexpr const char* kAtomNumChiralityPrefix = "s_st_AtomNumChirality_";
constexpr const char* kCisTransPrefix = "s_st_EZ_";
// Our own flag of an entry whose "s_st_EZ_" properties are all the cis/trans stereo it has, so
// that the configuration of its other double bonds is not read from a 2D drawing, nor from the
// coordinates of a 3D entry whose double bonds were marked "either". Other programs ignore it; a
// "?" label would say the same per bond, but other readers refuse the entry then.
constexpr const char* kCisTransStatedKey = "b_qz_cis_trans_stated";
// Double bonds in smaller rings have one arrangement only, as stereo perception takes them.
constexpr uint32_t kSmallestFlexibleRing = 7;

bool HasPrefix(const std::string& key, const std::string& prefix) {
  return key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0;
}

int32_t PositionOf(const std::vector<int32_t>& position, const QZAtomBase* atom) {
  return atom && atom->GetIdx() < position.size() ? position[atom->GetIdx()] : -1;
}

std::string Number(int32_t position) { return std::to_string(position + 1); }

void AddCentre(const QZAtomBase& atom, const std::vector<int32_t>& position,
               MaestroPropertyMap& properties, int& count) {
  std::vector<QZAtomBase*> neighbours;
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour)
    neighbours.push_back(*neighbour);
  if (neighbours.size() != 3 && neighbours.size() != 4) return;
  std::sort(neighbours.begin(), neighbours.end(), [&](const QZAtomBase* a, const QZAtomBase* b) {
    return PositionOf(position, a) < PositionOf(position, b);
  });
  const uint32_t value = atom.GetStereo(neighbours, QZChem::QZStereo::Tetrahedral);
  if (value != QZChem::QZStereo::Right && value != QZChem::QZStereo::Left) return;
  std::string text = Number(PositionOf(position, &atom));
  text += value == QZChem::QZStereo::Right ? "_ANR" : "_ANS";
  for (const QZAtomBase* neighbour : neighbours)
    text += "_" + Number(PositionOf(position, neighbour));
  properties[kChiralityPrefix + std::to_string(++count)] = text;
}

// The neighbour of end, other than partner, that the CIP rules rank highest; the first by record
// position when they cannot rank them.
QZAtomBase* ReferenceOf(const QZChem::QZMolBase& mol, const QZAtomBase& end,
                        const QZAtomBase* partner, const std::vector<int32_t>& position) {
  std::vector<QZAtomBase*> others;
  for (QZIterHandle<QZAtomBase> neighbour(end.GetAtoms()); neighbour; ++neighbour)
    if (*neighbour != partner) others.push_back(*neighbour);
  if (others.empty()) return nullptr;
  std::sort(others.begin(), others.end(), [&](const QZAtomBase* a, const QZAtomBase* b) {
    return PositionOf(position, a) < PositionOf(position, b);
  });
  std::vector<QZAtomBase*> ranked;
  bool parity = false;
  if (others.size() == 2 && QZChem::QZRankCIPNeighbours(mol, end, ranked, parity)) {
    for (QZAtomBase* atom : ranked)
      if (atom != partner) return atom;
  }
  return others.front();
}

void AddDoubleBond(const QZChem::QZMolBase& mol, const QZBondBase& bond,
                   const std::vector<int32_t>& position, MaestroPropertyMap& properties,
                   int& count) {
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  if (!begin || !end) return;
  QZAtomBase* first = ReferenceOf(mol, *begin, end, position);
  QZAtomBase* last = ReferenceOf(mol, *end, begin, position);
  if (!first || !last) return;
  const uint32_t value = bond.GetStereo({first, last}, QZChem::QZStereo::CisTrans);
  if (value != QZChem::QZStereo::Cis && value != QZChem::QZStereo::Trans) return;
  properties[kCisTransPrefix + std::to_string(++count)] =
      Number(PositionOf(position, first)) + "_" + Number(PositionOf(position, begin)) + "_" +
      Number(PositionOf(position, end)) + "_" + Number(PositionOf(position, last)) +
      (value == QZChem::QZStereo::Trans ? "_E" : "_Z");
}

// The fields of a property text split at '_'.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('_', start);
    fields.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

// The record atom that a field numbers from 1, or null.
QZAtomBase* AtomOf(const std::string& field, const std::vector<QZAtomBase*>& atoms) {
  size_t number = 0;
  const char* last = field.data() + field.size();
  const auto result = std::from_chars(field.data(), last, number);
  if (result.ec != std::errc() || result.ptr != last || number == 0 || number > atoms.size())
    return nullptr;
  return atoms[number - 1];
}

class StereoReader {
 public:
  StereoReader(const MaestroMol& record, const std::vector<QZAtomBase*>& atoms)
      : record_(record), atoms_(atoms) {}

  void Centre(const std::string& key, const std::string& text) {
    const std::vector<std::string> fields = Fields(text);
    if (fields.size() < 5 || fields.size() > 6)
      return Refuse(key, text, "is not of the form <atom>_<label>_<n1>_<n2>_<n3>[_<n4>]");
    const std::string& label = fields[1];
    uint32_t value = QZChem::QZStereo::None;
    if (label == "R" || label == "ANR") value = QZChem::QZStereo::Right;
    if (label == "S" || label == "ANS") value = QZChem::QZStereo::Left;
    if (label == "?") return;
    if (value == QZChem::QZStereo::None) return Refuse(key, text, "has no label R, S, ANR or ANS");
    QZAtomBase* centre = AtomOf(fields[0], atoms_);
    std::vector<QZAtomBase*> listed;
    for (size_t i = 2; i < fields.size(); ++i) listed.push_back(AtomOf(fields[i], atoms_));
    if (!centre || !FitsNeighbours(*centre, listed))
      return Refuse(key, text, "does not fit the atom's neighbours");
    if (!centre->SetStereo(listed, QZChem::QZStereo::Tetrahedral, value))
      return Refuse(key, text, "does not fit the atom's neighbours");
  }

  void DoubleBond(const std::string& key, const std::string& text) {
    const std::vector<std::string> fields = Fields(text);
    if (fields.size() == 5 && fields[4] == "?") return;
    if (fields.size() != 5 || (fields[4] != "E" && fields[4] != "Z"))
      return Refuse(key, text, "is not of the form <a>_<b>_<c>_<d>_<E|Z>");
    QZAtomBase* a = AtomOf(fields[0], atoms_);
    QZAtomBase* b = AtomOf(fields[1], atoms_);
    QZAtomBase* c = AtomOf(fields[2], atoms_);
    QZAtomBase* d = AtomOf(fields[3], atoms_);
    QZBondBase* bond = b && c ? b->GetBond(c) : nullptr;
    if (!bond || bond->GetOrder() != QZChem::QZBondOrder::Double || !a || !d || a == c ||
        d == b || !b->GetBond(a) || !c->GetBond(d))
      return Refuse(key, text, "does not name a double bond and a neighbour of each end");
    const uint32_t value = fields[4] == "E" ? QZChem::QZStereo::Trans : QZChem::QZStereo::Cis;
    if (!bond->SetStereo({a, d}, QZChem::QZStereo::CisTrans, value))
      return Refuse(key, text, "does not name a double bond and a neighbour of each end");
  }

 private:
  // Three or four distinct neighbours of the centre, naming all of its neighbours but at most one,
  // which is then appended to listed as the last; an implicit hydrogen takes that place unlisted.
  static bool FitsNeighbours(const QZAtomBase& centre, std::vector<QZAtomBase*>& listed) {
    std::vector<QZAtomBase*> neighbours;
    for (QZIterHandle<QZAtomBase> neighbour(centre.GetAtoms()); neighbour; ++neighbour)
      neighbours.push_back(*neighbour);
    const auto holds = [](const std::vector<QZAtomBase*>& atoms, size_t count, QZAtomBase* atom) {
      return std::find(atoms.begin(), atoms.begin() + count, atom) != atoms.begin() + count;
    };
    for (size_t i = 0; i < listed.size(); ++i) {
      const bool neighbour = listed[i] && holds(neighbours, neighbours.size(), listed[i]);
      if (!neighbour || holds(listed, i, listed[i])) return false;
    }
    if (neighbours.size() == listed.size()) return true;
    if (neighbours.size() != listed.size() + 1 || listed.size() != 3) return false;
    for (QZAtomBase* neighbour : neighbours)
      if (!holds(listed, listed.size(), neighbour)) listed.push_back(neighbour);
    return true;
  }

  void Refuse(const std::string& key, const std::string& text, const char* problem) const {
    QZSystem::QZErrorHandler::Warning("Entry '%s': stereo property %s = '%s' %s; it is ignored",
                                      record_.title.c_str(), key.c_str(), text.c_str(), problem);
  }

  const MaestroMol& record_;
  const std::vector<QZAtomBase*>& atoms_;
};

// A double bond with both ends of the shape that stereo perception accepts.
bool IsStereoBondShape(const QZBondBase& bond) {
  if (bond.GetOrder() != QZChem::QZBondOrder::Double) return false;
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  return begin && end && QZChem::QZCanBeStereoBondEnd(*begin) && QZChem::QZCanBeStereoBondEnd(*end);
}

// Whether a double bond could be stereogenic: of the shape, and in no small ring, which allows one
// arrangement only.
bool IsPossibleStereoBond(const QZBondBase& bond, QZChem::QZSmallRingSearch& rings) {
  if (!IsStereoBondShape(bond)) return false;
  return !bond.IsInRing() || rings.BondRingSizeUpTo(bond, kSmallestFlexibleRing - 1) == 0;
}

// Most entries have no such bond (a Kekule ring's double bonds are in small rings), and are spared
// the perception of the drawing.
bool HasPossibleStereoBond(const QZChem::QZMolBase& mol) {
  QZChem::QZSmallRingSearch rings(mol);
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (IsPossibleStereoBond(**bond, rings)) return true;
  }
  return false;
}

// Whether a double bond that could be stereogenic has no cis/trans stereo. The ring search reads
// ring flags, which a molecule to be written need not have; its rings are then perceived on a
// skeleton, whose bonds are made in the molecule's bond order.
bool HasOpenStereoBond(const QZChem::QZMolBase& mol) {
  std::vector<size_t> open;  // positions in bond order
  size_t position = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond, ++position) {
    if (IsStereoBondShape(**bond) && !bond->HasStereoSpecified(QZChem::QZStereo::CisTrans))
      open.push_back(position);
  }
  if (open.empty()) return false;
  std::unique_ptr<QZChem::QZGraphMolecule> skeleton;
  if (!mol.HasPerceived(QZChem::QZPerceived::Rings)) {
    skeleton = MaestroStereoSkeleton(mol, nullptr);
    QZChem::QZPerceiveRings(*skeleton);
  }
  const QZChem::QZMolBase& ringed = skeleton ? *skeleton : mol;
  QZChem::QZSmallRingSearch rings(ringed);
  position = 0;
  size_t next = 0;
  for (QZIterHandle<QZBondBase> bond(ringed.GetBonds()); bond && next < open.size();
       ++bond, ++position) {
    if (position != open[next]) continue;
    ++next;
    if (rings.BondRingSizeUpTo(**bond, kSmallestFlexibleRing - 1) == 0) return true;
  }
  return false;
}

bool HasDoubleEitherBond(const QZChem::QZMolBase& mol) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (QZChem::QZHasDoubleEitherMark(**bond)) return true;
  }
  return false;
}

// The double bonds of a 3D entry that could be stereogenic and state no cis/trans stereo are
// marked "either", so that stereo perception does not take their configuration from this
// conformer's coordinates.
void MarkOpenStereoBondsEither(QZChem::QZMolBase& mol) {
  QZChem::QZSmallRingSearch rings(mol);
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (IsPossibleStereoBond(**bond, rings) &&
        !bond->HasStereoSpecified(QZChem::QZStereo::CisTrans)) {
      QZChem::QZSetDoubleEitherMark(**bond);
    }
  }
}

// The cis/trans stereo that the 2D coordinates show, worked out on a skeleton: perception leaves
// its symmetry classes in the atoms' integer types, which belong to the caller.
void CisTransFromDrawing(const QZChem::QZMolBase& mol, const std::vector<QZAtomBase*>& atoms) {
  const std::unique_ptr<QZChem::QZGraphMolecule> copy = MaestroStereoSkeleton(mol, nullptr);
  QZChem::QZPerceiveStereocenters(*copy, false);
  QZChem::QZ3DToBondStereo(*copy);
  // The skeleton numbers its atoms anew, in the same order: position i is atoms[i].
  std::vector<QZAtomBase*> original(copy->GetMaxAtomIdx(), nullptr);
  size_t position = 0;
  for (QZIterHandle<QZAtomBase> atom(copy->GetAtoms()); atom && position < atoms.size(); ++atom)
    original[atom->GetIdx()] = atoms[position++];
  const auto mapped = [&original](const QZAtomBase* atom) {
    return atom && atom->GetIdx() < original.size() ? original[atom->GetIdx()] : nullptr;
  };
  for (QZIterHandle<QZBondBase> bond(copy->GetBonds()); bond; ++bond) {
    if (!bond->HasStereoSpecified(QZChem::QZStereo::CisTrans)) continue;
    QZAtomBase* begin = bond->GetBgn();
    QZAtomBase* end = bond->GetEnd();
    QZAtomBase* first = nullptr;
    QZAtomBase* last = nullptr;
    for (QZIterHandle<QZAtomBase> nbr(begin->GetAtoms()); nbr && !first; ++nbr)
      if (*nbr != end) first = *nbr;
    for (QZIterHandle<QZAtomBase> nbr(end->GetAtoms()); nbr && !last; ++nbr)
      if (*nbr != begin) last = *nbr;
    if (!first || !last) continue;
    const uint32_t value = bond->GetStereo({first, last}, QZChem::QZStereo::CisTrans);
    QZAtomBase* target_begin = mapped(begin);
    QZBondBase* target = target_begin ? target_begin->GetBond(mapped(end)) : nullptr;
    if (target && mapped(first) && mapped(last))
      target->SetStereo({mapped(first), mapped(last)}, QZChem::QZStereo::CisTrans, value);
  }
}

}  // namespace

std::unique_ptr<QZChem::QZGraphMolecule> MaestroStereoSkeleton(const QZChem::QZMolBase& mol,
                                                                const float* coordinates) {
  auto skeleton = std::make_unique<QZChem::QZGraphMolecule>();
  skeleton->SetTitle(mol.GetTitle());
  std::vector<QZAtomBase*> made(mol.GetMaxAtomIdx(), nullptr);
  float xyz[3];
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    QZAtomBase* copy = skeleton->NewAtom(atom->GetAtomicNum());
    copy->SetFormalCharge(atom->GetFormalCharge());
    copy->SetImplicitHCount(atom->GetImplicitHCount());
    if (atom->GetIsotope() != 0) copy->SetIsotope(atom->GetIsotope());
    if (coordinates) {
      skeleton->SetCoords(copy, coordinates + 3 * static_cast<size_t>(atom->GetIdx()));
    } else {
      mol.GetCoords(*atom, xyz);
      skeleton->SetCoords(copy, xyz);
    }
    made[atom->GetIdx()] = copy;
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    QZAtomBase* begin = made[bond->GetBgnIdx()];
    QZAtomBase* end = made[bond->GetEndIdx()];
    if (!begin || !end) continue;
    QZBondBase* made_bond = skeleton->NewBond(begin, end, bond->GetOrder());
    if (made_bond && QZChem::QZHasDoubleEitherMark(**bond))
      QZChem::QZSetDoubleEitherMark(*made_bond);
  }
  skeleton->SetDimension(mol.GetDimension());
  return skeleton;
}

bool IsMaestroStereoKey(const std::string& key) {
  return HasPrefix(key, kChiralityPrefix) || HasPrefix(key, kAtomNumChiralityPrefix) ||
         HasPrefix(key, kCisTransPrefix) || key == kCisTransStatedKey;
}

void AddMaestroStereoProperties(const QZChem::QZMolBase& mol, const std::vector<int32_t>& position,
                                MaestroPropertyMap& properties) {
  int centres = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->HasStereoSpecified(QZChem::QZStereo::Tetrahedral))
      AddCentre(**atom, position, properties, centres);
  }
  int bonds = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == QZChem::QZBondOrder::Double &&
        bond->HasStereoSpecified(QZChem::QZStereo::CisTrans))
      AddDoubleBond(mol, **bond, position, properties, bonds);
  }
  if ((mol.GetDimension() == 2 && HasOpenStereoBond(mol)) ||
      (mol.GetDimension() == 3 && HasDoubleEitherBond(mol)))
    properties[kCisTransStatedKey] = "1";
}

void ApplyMaestroStereoProperties(const MaestroMol& record,
                                  const std::vector<QZAtomBase*>& atoms, QZChem::QZMolBase& mol) {
  // The map is searched by std::string, and the key is too long for a string's own storage: made
  // once, not for every entry.
  static const std::string stated_key = kCisTransStatedKey;
  StereoReader reader(record, atoms);
  const auto flag = record.ct_properties.find(stated_key);
  bool states_cis_trans = flag != record.ct_properties.end() && flag->second == "1";
  for (const auto& [key, text] : record.ct_properties) {
    if (HasPrefix(key, kCisTransPrefix)) {
      states_cis_trans = true;
      reader.DoubleBond(key, text);
    } else if (HasPrefix(key, kChiralityPrefix) || HasPrefix(key, kAtomNumChiralityPrefix)) {
      reader.Centre(key, text);
    }
  }
  if (!states_cis_trans && mol.GetDimension() == 2 && HasPossibleStereoBond(mol))
    CisTransFromDrawing(mol, atoms);
  if (flag != record.ct_properties.end() && flag->second == "1" && mol.GetDimension() == 3)
    MarkOpenStereoBondsEither(mol);
}

}  // namespace QZMaestro
