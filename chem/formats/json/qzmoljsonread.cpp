// Reading one molecule JSON object into a single- or multi-conformer molecule: atoms and their
// defaults, bonds, residues, SD data, stereo, perceived flags, the SMILES fallback, conformers and
// groups, and the display-style list.
#include <algorithm>  // for std::sort
#include <cfloat>     // for FLT_MAX
#include <set>        // for std::set
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Value

#include "chem/formats/json/qzmoljsonlimits.h"  // for QZChem::kJSONMaxIsotope
#include "chem/formats/json/qzjsonnames.h"      // for QZChem::QZGetAtomStereoFromName
#include "chem/formats/json/qzmoljson.h"        // for QZChem::QZMolFromJSONValue
#include "chem/formats/json/qzmoljsonkeys.h"    // for QZChem::kQZJSONAtomKeys
#include "chem/formats/json/qzjsonstereoref.h"  // for QZChem::QZJSONStereoReference
#include "chem/formats/qzanisou.h"              // for QZChem::QZSetAnisou
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"         // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"              // for QZChem::QZConfBase
#include "chem/model/qzgroup.h"                 // for QZChem::QZGetGroupTypeFromName
#include "chem/model/qzmcmolbase.h"             // for QZChem::QZMCMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZFixedTag, QZPerceived, QZStereo
#include "chem/model/qzrepeatedbonds.h"         // for QZChem::QZAddFileBond
#include "chem/model/qzsddata.h"                // for QZChem::QZAddSDData
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue
#include "chem/smiles/qzsmilesparse.h"          // for QZChem::QZParseSmiles
#include "chem/styles/qzstylelist.h"            // for QZChem::QZStyleListFromJSON
#include "foundation/qzbase.h"                  // for QZSystem::QZBase
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzjsondata.h"              // for QZSystem::QZReadJSONData
#include "foundation/qzjsondocument.h"          // for QZSystem::QZJSONCheckVersion
#include "foundation/qzjsongetters.h"           // for QZSystem::QZJSONGetUInt

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZJSONGetArray;
using QZSystem::QZJSONGetBool;
using QZSystem::QZJSONGetDouble;
using QZSystem::QZJSONGetInt;
using QZSystem::QZJSONGetObject;
using QZSystem::QZJSONGetString;
using QZSystem::QZJSONGetUInt;
using QZSystem::QZJSONResult;
using rapidjson::Value;

namespace {

constexpr auto kOptional = QZSystem::QZJSONPresence::Optional;
constexpr int kLastAtomicNumber = kJSONLastAtomicNumber;
constexpr uint32_t kMaxIsotope = kJSONMaxIsotope;
constexpr uint32_t kMaxImplicitH = kJSONMaxImplicitH;
constexpr int kMaxCharge = kJSONMaxCharge;
// The one limit defined here and not taken from qzmoljsonlimits.h. It bounds the default as well
// as the value of a single atom, from -32.0 to 32.0.
constexpr double kMaxPartialCharge = 32.0;
constexpr int kMaxBondOrder = kJSONMaxBondOrder;

// Starting values for the members of an atom: "atomdefaults" overrides them, and the atom's own
// members override both. With "atno" 7 in the defaults, an atom object without "atno" becomes
// nitrogen and one with "atno" 8 becomes oxygen. Without any defaults an empty atom object is a
// neutral carbon with no implicit hydrogens.
struct AtomDefaults {
  uint32_t atno = 6;
  bool chiral = false;
  uint32_t isotope = 0;
  int formalcharge = 0;
  double partialcharge = 0.0;
  uint32_t imphcount = 0;
  uint32_t stereo = 0;
};

// The same scheme for bonds: an object that gives nothing but its two atoms becomes a single bond
// outside rings unless "bonddefaults" says otherwise.
struct BondDefaults {
  uint32_t order = 1;
  bool ring = false;
  bool aromatic = false;
  bool chiral = false;
  uint32_t stereo = 0;
};

// What the reading steps share: the atoms and bonds in the order of their arrays, with the stereo
// value each is to receive once all bonds exist.
struct ReadState {
  // Bonds, groups and coordinates name an atom by its place in the JSON array, so they look it up
  // here and do not use GetIdx(). The molecule makes the atoms through NewAtom(); these are plain
  // pointers to them.
  std::vector<QZAtomBase*> atoms;
  // Runs parallel to atoms; 0 means that there is nothing to apply.
  std::vector<uint32_t> atomStereo;
  // The same bond can stand here twice when the document repeats a pair of atoms, so that later
  // positions still match the "bonds" array.
  std::vector<QZBondBase*> bonds;
  // Runs parallel to bonds, with 0 for a repeated bond.
  std::vector<uint32_t> bondStereo;
  // The "residues" table, to which the "resindex" of an atom refers. It must be filled before the
  // first atom is read.
  std::vector<QZResidue> residues;
};

// Replaces value with the member when present; false when it has the wrong kind. The value may be
// of another type that the member's is assigned to (a residue's texts).
template <class T, class Target>
bool Take(const QZJSONResult<T>& result, Target& value) {
  // On an error the value stays as it was, and the callers give up the whole read.
  if (result.error) return false;
  // An absent member counts as success, which is what lets the caller's default stand.
  if (result.found) value = result.value;
  return true;
}

// The caller loads value with the default first. This form and the three below differ just in the
// type they ask the document for.
bool TakeUInt(const Value& object, const char* key, uint32_t& value) {
  return Take(QZJSONGetUInt(object, key, kOptional), value);
}
bool TakeInt(const Value& object, const char* key, int& value) {
  return Take(QZJSONGetInt(object, key, kOptional), value);
}
bool TakeBool(const Value& object, const char* key, bool& value) {
  return Take(QZJSONGetBool(object, key, kOptional), value);
}
bool TakeDouble(const Value& object, const char* key, double& value) {
  return Take(QZJSONGetDouble(object, key, kOptional), value);
}

// The optional array member: found false when absent, error on the wrong kind.
QZJSONResult<const Value*> ArrayOf(const Value& object, const char* key) {
  return QZJSONGetArray(object, key, kOptional);
}

bool ElementIsObject(const Value& element, const char* array, size_t i) {
  if (element.IsObject()) return true;
  // The index is cast because %d expects an int, while size_t may be wider.
  QZErrorHandler::Warning("JSON: %s[%d] must be an object", array, static_cast<int>(i));
  return false;
}

// A value of the wrong type ends the read, but one that is merely too large is lowered and the
// read goes on: isotope 600 becomes 512 with a warning.
void ClampAbove(uint32_t& value, uint32_t limit, const char* array, size_t i, const char* key) {
  if (value <= limit) return;
  QZErrorHandler::Warning("JSON: %s[%d].%s has an invalid value, using %d instead", array,
                          static_cast<int>(i), key, static_cast<int>(limit));
  value = limit;
}

// Cuts off at both ends: with the limits -32 and 32, a charge of -40 becomes -32 and one of 40
// becomes 32. The warning is given after the change, so it shows the value in use.
void ClampInt(int& value, int low, int high, const char* array, size_t i, const char* key) {
  if (value >= low && value <= high) return;
  value = value < low ? low : high;
  QZErrorHandler::Warning("JSON: %s[%d].%s has an invalid value, using %d instead", array,
                          static_cast<int>(i), key, value);
}

// A NaN fails both comparisons of the range test and is not below -limit either, so it ends up as
// +limit.
void ClampDouble(double& value, double limit, const char* array, size_t i, const char* key) {
  if (value >= -limit && value <= limit) return;
  value = value < -limit ? -limit : limit;
  QZErrorHandler::Warning("JSON: %s[%d].%s has an invalid value, using %f instead", array,
                          static_cast<int>(i), key, value);
}

// Like ClampAbove, but a defaults object has no array index to show in the message.
void ClampDefault(uint32_t& value, uint32_t limit, const char* object, const char* key) {
  if (value <= limit) return;
  QZErrorHandler::Warning("JSON: %s.%s has an invalid value, using %u instead", object, key, limit);
  value = limit;
}

// A stereo member converted through the name table; false for a name outside it.
template <class Convert>
bool TakeStereo(const Value& object, uint32_t& value, Convert convert) {
  // An absent member leaves the caller's default in value and succeeds.
  const QZJSONResult<std::string> name = QZJSONGetString(object, "stereo", kOptional);
  if (name.error) return false;
  if (!name.found) return true;
  // An unknown name has already overwritten value by the time false is returned, so the caller
  // must stop and not use it.
  value = convert(name.value);
  return value != QZJSONUnknownStereo;
}

// Out-of-range defaults are brought into range here, once. Otherwise an isotope default of 600
// would draw a warning for each atom that inherits it; lowered to 512, it passes the atom's own
// test in silence.
bool ReadAtomDefaults(const Value& mol, AtomDefaults& defaults) {
  const QZJSONResult<const Value*> member = QZJSONGetObject(mol, "atomdefaults", kOptional);
  if (member.error) return false;
  if (!member.found) return true;
  const Value& object = *member.value;
  // The chain stops at the first member of the wrong type, which leaves defaults partly filled;
  // ReadAtoms then gives up, so they are not used.
  if (!TakeUInt(object, "atno", defaults.atno) || !TakeBool(object, "chiral", defaults.chiral) ||
      !TakeUInt(object, "isotope", defaults.isotope) ||
      !TakeInt(object, "formalcharge", defaults.formalcharge) ||
      !TakeDouble(object, "partialcharge", defaults.partialcharge) ||
      !TakeUInt(object, "imphcount", defaults.imphcount)) {
    return false;
  }
  ClampDefault(defaults.atno, kLastAtomicNumber, "atomdefaults", "atno");
  ClampDefault(defaults.isotope, kMaxIsotope, "atomdefaults", "isotope");
  // Written out instead of calling ClampInt, whose message needs an array index. The sign picks
  // the limit: -50 becomes -32.
  if (defaults.formalcharge < -kMaxCharge || defaults.formalcharge > kMaxCharge) {
    defaults.formalcharge = defaults.formalcharge < 0 ? -kMaxCharge : kMaxCharge;
    QZErrorHandler::Warning("JSON: %s.%s has an invalid value, using %d instead", "atomdefaults",
                            "formalcharge", defaults.formalcharge);
  }
  if (defaults.partialcharge < -kMaxPartialCharge || defaults.partialcharge > kMaxPartialCharge) {
    defaults.partialcharge = defaults.partialcharge < 0 ? -kMaxPartialCharge : kMaxPartialCharge;
    QZErrorHandler::Warning("JSON: %s.%s has an invalid value, using %f instead", "atomdefaults",
                            "partialcharge", defaults.partialcharge);
  }
  ClampDefault(defaults.imphcount, kMaxImplicitH, "atomdefaults", "imphcount");
  return TakeStereo(object, defaults.stereo, QZGetAtomStereoFromName);
}

// Keeps the first byte of the text: "AB" gives 'A', and an empty text gives a blank.
bool TakeChar(const Value& object, const char* key, char& value) {
  const QZJSONResult<std::string> text = QZJSONGetString(object, key, kOptional);
  if (text.error) return false;
  if (text.found) value = text.value.empty() ? ' ' : text.value[0];
  return true;
}

// The residue members an object may carry, each when present; counts those found in found.
bool ReadResidueMembers(const Value& object, QZResidue& residue, bool& found) {
  // This set must name each key that is read below. A key missing from it would be ignored in an
  // object that carries no other residue member, because the early return would come first.
  static const std::set<std::string> kKeys = {
      "resnumber", "insert", "resname", "model", "chain", "fragment", "secondary", "hetero",
      "occupancy", "bfactor", "serialnumber", "alternatelocation"};
  bool any = false;
  for (const auto& member : object.GetObject()) {
    any = any || kKeys.count(std::string(member.name.GetString(), member.name.GetStringLength()));
  }
  // Most atoms of small molecules carry none of them.
  if (!any) return true;
  // Only ever set to true here, so a caller that already has a residue from the table keeps its
  // true.
  found = true;
  // The document yields doubles while the residue keeps floats. The copies start from the
  // residue's own values, so an absent member writes the same value back.
  double occupancy = residue.Occupancy;
  double bfactor = residue.BFactor;
  // The chain is fetched apart from the rest because it is cut to one byte before it is stored;
  // its error is tested within the chain of conditions below.
  QZJSONResult<std::string> chain = QZJSONGetString(object, "chain", kOptional);
  if (!TakeInt(object, "resnumber", residue.ResidueNumber) ||
      !TakeChar(object, "insert", residue.InsertCode) ||
      !Take(QZJSONGetString(object, "resname", kOptional), residue.Name) ||
      !TakeInt(object, "model", residue.ModelNumber) || chain.error ||
      !TakeInt(object, "fragment", residue.FragmentNumber) ||
      !TakeInt(object, "secondary", residue.SecondaryStructure) ||
      !TakeBool(object, "hetero", residue.HetAtom) || !TakeDouble(object, "occupancy", occupancy) ||
      !TakeDouble(object, "bfactor", bfactor) ||
      !TakeInt(object, "serialnumber", residue.SerialNumber) ||
      !TakeChar(object, "alternatelocation", residue.AlternateLocation)) {
    return false;
  }
  // "AB" is stored as "A" and an empty text as one blank, the same rule that TakeChar follows for
  // single characters.
  if (chain.found) residue.ChainId = chain.value.empty() ? " " : chain.value.substr(0, 1);
  residue.Occupancy = static_cast<float>(occupancy);
  residue.BFactor = static_cast<float>(bfactor);
  return true;
}

bool ReadResidueTable(const Value& mol, std::vector<QZResidue>& table) {
  table.clear();
  const QZJSONResult<const Value*> member = ArrayOf(mol, "residues");
  if (member.error) return false;
  if (!member.found) return true;
  for (rapidjson::SizeType i = 0; i < member.value->Size(); ++i) {
    const Value& element = (*member.value)[i];
    if (!ElementIsObject(element, "residues", i)) return false;
    QZResidue residue;
    bool found = false;
    if (!ReadResidueMembers(element, residue, found)) return false;
    // An entry of the table can be shared by many atoms, so there is no single atom to give the
    // values to; the entry itself is still used.
    if (element.HasMember("anisou")) {
      QZErrorHandler::Warning("JSON: Anisou data in residues array ignored (for now), can't attach "
                              "to atom; member: %d", static_cast<int>(i));
    }
    // Entries without any residue member are pushed too. Leaving them out would shift the later
    // ones, and "resindex" counts places in the array.
    table.push_back(residue);
  }
  return true;
}

// Nothing is returned because a malformed value costs just a warning: the atom stays without this
// datum and the read goes on.
void ReadAnisou(const Value& object, QZAtomBase& atom, size_t i) {
  const auto member = object.FindMember("anisou");
  if (member == object.MemberEnd()) return;
  const Value& values = member->value;
  int u[6];
  bool valid = values.IsArray() && values.Size() == 6;
  // The loop ends at the first element that is not an int, and u is used below only when the six
  // slots were filled. A number written as 1.0 is a double to rapidjson and so is refused.
  for (rapidjson::SizeType k = 0; valid && k < 6; ++k) {
    valid = values[k].IsInt();
    if (valid) u[k] = values[k].GetInt();
  }
  if (!valid) {
    QZErrorHandler::Warning("JSON: %s[%d] has invalid anisou value; must be array of six ints",
                            "atoms", static_cast<int>(i));
    return;
  }
  QZSetAnisou(atom, u[0], u[1], u[2], u[3], u[4], u[5]);
}

// The table entry is the base and the atom's own members go on top. If entry 2 has "resname" "ALA"
// and "resnumber" 5, an atom with "resindex" 2 and "resnumber" 6 gets ALA 6.
bool ReadAtomResidue(const Value& object, QZAtomBase& atom, size_t i,
                     const std::vector<QZResidue>& table) {
  QZResidue residue;
  const QZJSONResult<uint32_t> index = QZJSONGetUInt(object, "resindex", kOptional);
  if (index.error) return false;
  if (index.found) {
    // A table of 3 entries takes the indices 0 to 2. Without a "residues" array the table is
    // empty, so an atom with a "resindex" then fails the read.
    if (index.value >= table.size()) {
      QZErrorHandler::Warning("JSON: %s[%d] has an invalid residue index", "atoms",
                              static_cast<int>(i));
      return false;
    }
    residue = table[index.value];
  }
  // Starts as true for an atom with an index, so that the table entry is set even when the atom
  // has no residue members of its own.
  bool found = index.found;
  if (!ReadResidueMembers(object, residue, found)) return false;
  ReadAnisou(object, atom, i);
  // An atom with neither an index nor residue members is given no residue, and that is a success.
  return !found || QZSetAtomResidue(atom, residue);
}

// Must be called after "mapidx" has been applied, since both go to SetMapIdx() and the later call
// wins. A member that is not an array ends the read; an empty array counts as absent, and a first
// element of the wrong type is only warned about. From [3, 5] the 3 is taken.
bool ReadRGroup(const Value& object, QZAtomBase& atom, size_t i, bool hasMapIdx) {
  const QZJSONResult<const Value*> member = ArrayOf(object, "rgroup");
  if (member.error) return false;
  if (!member.found || member.value->Empty()) return true;
  if (member.value->Size() > 1) {
    QZErrorHandler::Warning("JSON: %s[%d].%s has a multi-value array, reading first element only",
                            "atoms", static_cast<int>(i), "rgroup");
  }
  const Value& first = (*member.value)[0];
  if (!first.IsUint()) {
    QZErrorHandler::Warning("JSON: %s[%d].%s array value not unsigned, ignored", "atoms",
                            static_cast<int>(i), "rgroup");
    return true;
  }
  atom.SetMapIdx(first.GetUint());
  if (hasMapIdx) {
    QZErrorHandler::Warning("JSON: %s[%d] has both mapidx and rgroup, ignoring mapidx", "atoms",
                            static_cast<int>(i));
  }
  return true;
}

bool ReadAtom(const Value& object, size_t i, const AtomDefaults& defaults, QZMolBase& mol,
              ReadState& state) {
  if (!ElementIsObject(object, "atoms", i)) return false;
  uint32_t atno = defaults.atno;
  if (!TakeUInt(object, "atno", atno)) return false;
  // Brought into range before the atom is made, because the number goes straight into NewAtom().
  ClampAbove(atno, kLastAtomicNumber, "atoms", i, "atno");
  QZAtomBase* atom = mol.NewAtom(atno);
  if (!atom) return false;
  // Both vectors grow together before anything else can fail, so a position always means the same
  // atom in each.
  state.atoms.push_back(atom);
  state.atomStereo.push_back(0);
  uint32_t isotope = defaults.isotope;
  if (!TakeUInt(object, "isotope", isotope)) return false;
  ClampAbove(isotope, kMaxIsotope, "atoms", i, "isotope");
  atom->SetIsotope(isotope);
  // For hydrogens "stereo" and "chiral" are not looked at, whether from the atom or from the
  // defaults. Their stereo entry stays 0, and ApplyAtomStereo passes over them.
  if (atno != QZAtomicNum::Hydrogen) {
    uint32_t stereo = defaults.stereo;
    bool chiral = defaults.chiral;
    if (!TakeStereo(object, stereo, QZGetAtomStereoFromName)) return false;
    // Kept for later: stereo is set relative to the neighbours, and the atom has none until the
    // bonds have been read.
    state.atomStereo.back() = stereo;
    if (!TakeBool(object, "chiral", chiral)) return false;
    atom->SetChiral(chiral);
  }
  uint32_t imphcount = defaults.imphcount;
  int charge = defaults.formalcharge;
  double partial = defaults.partialcharge;
  if (!TakeUInt(object, "imphcount", imphcount) || !TakeInt(object, "formalcharge", charge) ||
      !TakeDouble(object, "partialcharge", partial)) {
    return false;
  }
  // The values from the defaults pass through these tests as well, but they were brought into
  // range when the defaults were read.
  ClampAbove(imphcount, kMaxImplicitH, "atoms", i, "imphcount");
  ClampInt(charge, -kMaxCharge, kMaxCharge, "atoms", i, "formalcharge");
  ClampDouble(partial, kMaxPartialCharge, "atoms", i, "partialcharge");
  atom->SetImplicitHCount(imphcount);
  atom->SetFormalCharge(charge);
  atom->SetPartialCharge(partial);
  // The key list holds the names that the format uses for itself in atom objects. A new atom
  // member has to be added to it, in sorted place, or it could also be taken for generic data.
  if (!QZSystem::QZReadJSONData(*atom, object, kQZJSONAtomKeys)) return false;
  if (!ReadAtomResidue(object, *atom, i, state.residues)) return false;
  // The three members are fetched before the first is applied, so a wrong type in one of them
  // leaves the atom without any of the three.
  const QZJSONResult<std::string> name = QZJSONGetString(object, "name", kOptional);
  const QZJSONResult<uint32_t> mapIdx = QZJSONGetUInt(object, "mapidx", kOptional);
  const QZJSONResult<std::string> role = QZJSONGetString(object, "rxnrole", kOptional);
  if (name.error || mapIdx.error || role.error) return false;
  if (name.found) atom->SetName(name.value);
  if (mapIdx.found) atom->SetMapIdx(mapIdx.value);
  if (!ReadRGroup(object, *atom, i, mapIdx.found)) return false;
  if (role.found) atom->SetRxnRole(decodeRxnRole(role.value));
  return true;
}

bool ReadAtoms(const Value& doc, QZMolBase& mol, ReadState& state) {
  const QZJSONResult<const Value*> atoms = ArrayOf(doc, "atoms");
  if (atoms.error) return false;
  // A document without atoms is valid: its structure may come from the "smiles" member later. The
  // defaults and the residue table are then left unread.
  if (!atoms.found) return true;
  AtomDefaults defaults;
  // The table has to be complete before the first atom, whose "resindex" is tested against its
  // size.
  if (!ReadAtomDefaults(doc, defaults) || !ReadResidueTable(doc, state.residues)) return false;
  for (rapidjson::SizeType i = 0; i < atoms.value->Size(); ++i) {
    if (!ReadAtom((*atoms.value)[i], i, defaults, mol, state)) return false;
  }
  return true;
}

bool ReadBondDefaults(const Value& doc, BondDefaults& defaults) {
  const QZJSONResult<const Value*> member = QZJSONGetObject(doc, "bonddefaults", kOptional);
  if (member.error) return false;
  if (!member.found) return true;
  const Value& object = *member.value;
  if (!TakeUInt(object, "order", defaults.order) || !TakeBool(object, "ring", defaults.ring) ||
      !TakeBool(object, "aromatic", defaults.aromatic) ||
      !TakeBool(object, "chiral", defaults.chiral)) {
    return false;
  }
  // Brought into range once here, so that ReadBond can turn the order into an int without loss and
  // does not warn again for each bond that inherits it.
  if (defaults.order > static_cast<uint32_t>(kMaxBondOrder)) {
    defaults.order = kMaxBondOrder;
    QZErrorHandler::Warning("JSON: %s.%s has an invalid value, using %d instead", "bonddefaults",
                            "order", kMaxBondOrder);
  }
  return TakeStereo(object, defaults.stereo, GetBondStereoFromName);
}

// The two atoms a bond object names; false, with a message, for anything a bond cannot join.
bool BondEnds(const Value& object, size_t i, const ReadState& state, QZAtomBase*& begin,
              QZAtomBase*& end) {
  // The one required member of a bond object, since there is no default for what it joins.
  const QZJSONResult<const Value*> ends =
      QZJSONGetArray(object, "atoms", QZSystem::QZJSONPresence::Required);
  if (!ends.found || ends.error) return false;
  const int index = static_cast<int>(i);
  if (ends.value->Size() != 2) {
    QZErrorHandler::Warning("JSON: %s[%d].%s must have an array length of 2", "bonds", index,
                            "atoms");
    return false;
  }
  const Value& first = (*ends.value)[0];
  const Value& second = (*ends.value)[1];
  if (!first.IsUint() || !second.IsUint()) {
    QZErrorHandler::Warning("JSON: %s[%d].%s must be an array of unsigned ints", "bonds", index,
                            "atoms");
    return false;
  }
  // The atoms have been read by now, so the size is final. With 5 atoms the valid places are 0 to
  // 4, and a bond [0, 5] fails; in a document without an "atoms" array no bond can pass.
  if (first.GetUint() >= state.atoms.size() || second.GetUint() >= state.atoms.size()) {
    QZErrorHandler::Warning("JSON: %s[%d].%s array contains an invalid index to atoms", "bonds",
                            index, "atoms");
    return false;
  }
  begin = state.atoms[first.GetUint()];
  end = state.atoms[second.GetUint()];
  // Each place holds an atom of its own, so equal pointers mean that the same place was given
  // twice, as in [3, 3].
  if (begin == end) {
    QZErrorHandler::Warning("JSON: %s[%d].%s joins an atom to itself", "bonds", index, "atoms");
    return false;
  }
  return true;
}

bool ReadBond(const Value& object, size_t i, const BondDefaults& defaults, QZMolBase& mol,
              ReadState& state) {
  if (!ElementIsObject(object, "bonds", i)) return false;
  QZAtomBase* begin = nullptr;
  QZAtomBase* end = nullptr;
  if (!BondEnds(object, i, state, begin, end)) return false;
  // Signed, so that a negative order can be read and then raised to 0 by ClampInt; an order of 7
  // becomes 4.
  int order = static_cast<int>(defaults.order);
  if (!TakeInt(object, "order", order)) return false;
  ClampInt(order, 0, kMaxBondOrder, "bonds", i, "order");
  // For a pair of atoms that is already joined this hands back the earlier bond and marks it as
  // repeated.
  const QZFileBond made = QZAddFileBond(mol, begin, end, static_cast<uint32_t>(order));
  if (!made.bond) return false;
  // Groups name bonds by position, so a repeat's position stands for the earlier bond; its own
  // fields are left unread.
  state.bonds.push_back(made.bond);
  // The entry is 0 for a repeat, so that the stereo of the earlier bond is not applied a second
  // time or replaced by the default.
  state.bondStereo.push_back(made.repeated ? 0 : defaults.stereo);
  if (made.repeated) return true;
  QZBondBase* bond = made.bond;
  bool ring = defaults.ring;
  bool chiral = defaults.chiral;
  bool aromatic = defaults.aromatic;
  if (!TakeBool(object, "ring", ring) || !TakeBool(object, "chiral", chiral) ||
      !TakeBool(object, "aromatic", aromatic)) {
    return false;
  }
  bond->SetInRing(ring);
  // The atom flags are only raised, not cleared. An atom can have one ring bond and one chain
  // bond, and the chain bond must not undo what the ring bond set, whichever comes first.
  if (ring) {
    begin->SetInRing(true);
    end->SetInRing(true);
  }
  bond->SetChiral(chiral);
  bond->SetAromatic(aromatic);
  // Raised on the two atoms in the same way, so a single bond from an aromatic ring to a
  // substituent leaves the ring atom aromatic.
  if (aromatic) {
    begin->SetAromatic(true);
    end->SetAromatic(true);
  }
  if (!QZSystem::QZReadJSONData(*bond, object, kQZJSONBondKeys)) return false;
  // The default already stands in the last entry, so an absent "stereo" member keeps it. The value
  // is applied after the bonds have been read.
  return TakeStereo(object, state.bondStereo.back(), GetBondStereoFromName);
}

bool ReadBonds(const Value& doc, QZMolBase& mol, ReadState& state) {
  BondDefaults defaults;
  // Unlike the atom defaults, these are read even when there is no "bonds" array, so a malformed
  // "bonddefaults" fails such a document too.
  if (!ReadBondDefaults(doc, defaults)) return false;
  const QZJSONResult<const Value*> bonds = ArrayOf(doc, "bonds");
  if (bonds.error) return false;
  if (!bonds.found) return true;
  for (rapidjson::SizeType i = 0; i < bonds.value->Size(); ++i) {
    if (!ReadBond((*bonds.value)[i], i, defaults, mol, state)) return false;
  }
  return true;
}

// Every pair is appended, so a name that repeats keeps all its values in order.
bool ReadSDData(const Value& object, QZSystem::QZBase& owner) {
  // Serves the molecule and its conformers. The expected shape is an array of pairs such as
  // [["name", "value"]].
  const QZJSONResult<const Value*> member = ArrayOf(object, "sddata");
  if (member.error) return false;
  if (!member.found) return true;
  for (rapidjson::SizeType i = 0; i < member.value->Size(); ++i) {
    const Value& pair = (*member.value)[i];
    const int index = static_cast<int>(i);
    if (!pair.IsArray()) {
      QZErrorHandler::Warning("%s[%d] attribute must have an array type", "sddata", index);
      return false;
    }
    if (pair.Size() != 2) {
      QZErrorHandler::Warning("%s[%d] must be an array of size 2", "sddata", index);
      return false;
    }
    if (!pair[0].IsString() || !pair[1].IsString()) {
      QZErrorHandler::Warning("%s[%d] data pairs must be an array of strings", "sddata", index);
      return false;
    }
    const std::string name(pair[0].GetString(), pair[0].GetStringLength());
    const std::string value(pair[1].GetString(), pair[1].GetStringLength());
    // Pairs are added as they are checked, so those before a bad one are already on the owner when
    // the read fails.
    if (!QZAddSDData(owner, name.c_str(), value)) return false;
  }
  return true;
}

// Needs the complete bond list, because the neighbours of each atom are the reference for its
// stereo value. A value that cannot be set is reported and the other atoms still get theirs.
void ApplyAtomStereo(QZMolBase& mol, const ReadState& state) {
  for (size_t i = 0; i < state.atoms.size(); ++i) {
    QZAtomBase& atom = *state.atoms[i];
    if (atom.GetAtomicNum() == QZAtomicNum::Hydrogen || state.atomStereo[i] == 0) continue;
    if (!atom.SetStereo(QZJSONAtomStereoNeighbours(atom), QZStereo::Tetrahedral,
                        state.atomStereo[i])) {
      QZErrorHandler::Warning("JSON: %s[%d] incorrect stereo applied to %s", "atoms",
                              static_cast<int>(atom.GetIdx()), mol.GetTitle());
    }
  }
}

}  // namespace

std::vector<QZAtomBase*> QZJSONAtomStereoNeighbours(const QZAtomBase& atom) {
  std::vector<QZAtomBase*> neighbours;
  for (QZSystem::QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    neighbours.push_back(*nbr);
  }
  // Sorted because the meaning of a tetrahedral value depends on the order of the neighbours:
  // swapping two of them reverses the handedness. By index the order does not hang on the order of
  // the bonds, so neighbours visited as 7, 2, 5 are returned as 2, 5, 7. Code that writes these
  // values has to use the same order.
  std::sort(neighbours.begin(), neighbours.end(),
            [](const QZAtomBase* a, const QZAtomBase* b) { return a->GetIdx() < b->GetIdx(); });
  return neighbours;
}

// Non-hydrogen atoms before hydrogens, then ascending index: the reference atoms of bond stereo.
QZAtomBase* QZJSONStereoReference(const QZAtomBase& atom, const QZAtomBase& other) {
  // With a hydrogen of index 1, a carbon of index 5 and a nitrogen of index 7 beside the other
  // end, the result is atom 5: a hydrogen wins only when no heavier neighbour exists. Null means
  // that the atom has no neighbour but other.
  QZAtomBase* best = nullptr;
  for (QZSystem::QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    QZAtomBase* candidate = *nbr;
    // The far end of the bond is a neighbour too, but it cannot show on which side of the bond a
    // substituent lies.
    if (candidate == &other) continue;
    if (!best || (best->IsHydrogen() && !candidate->IsHydrogen()) ||
        (best->IsHydrogen() == candidate->IsHydrogen() && candidate->GetIdx() < best->GetIdx())) {
      best = candidate;
    }
  }
  return best;
}

namespace {

void StereoMessage(const QZBondBase& bond) {
  QZErrorHandler::Warning("JSON: %s[%d].%s has incorrect stereo", "bonds",
                          static_cast<int>(bond.GetIdx()), "stereo");
}

// Runs after the bonds have been read, since the reference atoms are found through the other bonds
// of the two ends.
void ApplyBondStereo(const ReadState& state) {
  static const uint32_t markTag = 55;  // "QZBondStereo": the 2D bond mark
  for (size_t i = 0; i < state.bonds.size(); ++i) {
    QZBondBase& bond = *state.bonds[i];
    const uint32_t value = state.bondStereo[i];
    // Covers bonds without stereo and the second entry of a repeated bond.
    if (value == 0) continue;
    // These four values are stored as a datum on the bond and need no reference atoms; the other
    // values are set as cis/trans stereo below.
    if (value == 1 || value == 2 || value == 5 || value == 6) {
      bond.SetIntData(markTag, static_cast<int>(value));
      continue;
    }
    // The begin atom's reference goes first and the end atom's second. In a chain of atoms 0 to 3
    // with the double bond from 1 to 2, the references are atoms 0 and 3.
    std::vector<QZAtomBase*> refs;
    if (QZAtomBase* ref = QZJSONStereoReference(*bond.GetBgn(), *bond.GetEnd())) {
      refs.push_back(ref);
    } else {
      StereoMessage(bond);
    }
    QZAtomBase* endRef = QZJSONStereoReference(*bond.GetEnd(), *bond.GetBgn());
    if (!endRef) {
      StereoMessage(bond);
      continue;
    }
    refs.push_back(endRef);
    if (!bond.SetStereo(refs, QZStereo::CisTrans, value)) StereoMessage(bond);
  }
}

// Marks what the document says has been perceived; nothing is computed here. An unknown flag name
// ends the read, and names must match the table exactly, including case.
bool ReadPerceived(const Value& doc, QZMolBase& mol) {
  const QZJSONResult<const Value*> member = QZJSONGetObject(doc, "perceived", kOptional);
  if (member.error) return false;
  if (!member.found) return true;
  const QZJSONResult<const Value*> flags = ArrayOf(*member.value, "flags");
  if (flags.error) return false;
  if (!flags.found) return true;
  bool aromaticity = false;
  for (rapidjson::SizeType i = 0; i < flags.value->Size(); ++i) {
    const Value& flag = (*flags.value)[i];
    if (!flag.IsString()) {
      QZErrorHandler::Warning("JSON: %s[%d] must be a string", "perceived", static_cast<int>(i));
      return false;
    }
    const std::string text(flag.GetString(), flag.GetStringLength());
    const QZJSONPerceivedName* found = nullptr;
    for (const QZJSONPerceivedName& name : kQZJSONPerceivedNames) {
      if (text == name.name) found = &name;
    }
    if (!found) {
      QZErrorHandler::Warning("JSON: %s[%d] has an unrecognized perception: '%s'", "perceived",
                              static_cast<int>(i), text.c_str());
      return false;
    }
    mol.SetPerceived(found->bit, true);
    if (found->bit == QZPerceived::Aromaticity) {
      aromaticity = true;
      // Model 2 holds unless an "aromodel" member replaces it below, so a document that lists the
      // flag without naming a model still gets one.
      mol.SetUIntData(QZFixedTag::AromaticModel, 2);
    }
  }
  // Without the aromaticity flag the "aromodel" member is not even read, as there is no perception
  // for it to describe.
  if (!aromaticity) return true;
  const QZJSONResult<std::string> model = QZJSONGetString(*member.value, "aromodel", kOptional);
  if (model.error) return false;
  if (model.found) mol.SetUIntData(QZFixedTag::AromaticModel, decodeAroModel(model.value));
  return true;
}

void ReadSmilesFallback(const Value& doc, QZMolBase& mol, const ReadState& state) {
  // The explicit atoms take precedence: the SMILES text is parsed only when the document gave no
  // atoms.
  if (!state.atoms.empty()) return;
  const QZJSONResult<std::string> smiles = QZJSONGetString(doc, "smiles", kOptional);
  // A member of the wrong type or a text that does not parse does not fail the read, unlike most
  // other members.
  if (!smiles.found || smiles.error) return;
  if (!QZParseSmiles(mol, smiles.value, false, false)) {
    QZErrorHandler::Warning("JSON: Failed to parse smiles");
  }
}

// Coordinates of one conformer object into buffer (three floats per atom position); dimension
// 0 when the object gives none. Only dimensions 2 and 3 carry coordinates.
bool ReadConfCoords(const Value& conf, size_t i, size_t atomCount, std::vector<float>& buffer,
                    uint32_t& dimension) {
  dimension = 0;
  if (!TakeUInt(conf, "dimension", dimension)) return false;
  const int index = static_cast<int>(i);
  if (dimension > 3) {
    QZErrorHandler::Warning("JSON: %s[%d].%s must not be above 3", "conformers", index,
                            "dimension");
    return false;
  }
  // Dimensions 0 and 1 are accepted, and a "coords" member beside them is not looked at.
  if (dimension < 2) return true;
  const QZJSONResult<const Value*> coords = ArrayOf(conf, "coords");
  if (coords.error) return false;
  if (!coords.found) return true;
  // The buffer has room for atomCount points, so a longer array would write past its end.
  if (coords.value->Size() != atomCount) {
    QZErrorHandler::Warning("JSON: %s[%d].%s array length does not match the number of atoms",
                            "conformers", index, "coords");
    return false;
  }
  for (rapidjson::SizeType j = 0; j < coords.value->Size(); ++j) {
    const Value& point = (*coords.value)[j];
    if (!point.IsArray()) {
      QZErrorHandler::Warning("JSON: %s[%d].%s[%d] must be an array", "conformers", index,
                              "coords", static_cast<int>(j));
      return false;
    }
    // A 2D conformer needs two numbers for each point and a 3D one three; a 3D point in a 2D
    // conformer fails the read.
    if (point.Size() != dimension) {
      QZErrorHandler::Warning("JSON: %s[%d].%s[%d] array length must be equal to mol.dimension",
                              "conformers", index, "coords", static_cast<int>(j));
      return false;
    }
    for (rapidjson::SizeType k = 0; k < dimension; ++k) {
      if (!point[k].IsNumber()) {
        QZErrorHandler::Warning("JSON: %s[%d].%s[%d][%d] must be a number", "conformers", index,
                                "coords", static_cast<int>(j), static_cast<int>(k));
        return false;
      }
      double value = point[k].GetDouble();
      // Converting a double beyond the float range is undefined in C++, so the value is cut to the
      // largest float first: 1e39 becomes about 3.4e38.
      if (value > FLT_MAX || value < -FLT_MAX) {
        // A float cannot hold it.
        value = value < 0 ? -FLT_MAX : FLT_MAX;
        QZErrorHandler::Warning("JSON: %s[%d].%s[%d][%d] is beyond the float range, using %g",
                                "conformers", index, "coords", static_cast<int>(j),
                                static_cast<int>(k), value);
      }
      // Points are three floats apart in 2D as well. The y value of the atom at place 4 goes to 3
      // * 4 + 1 = 13.
      buffer[3 * j + k] = static_cast<float>(value);
    }
  }
  return true;
}

// The buffer holds the atoms in array order; the molecule takes coordinates by atom index.
void SetCoords(QZMolBase& target, const ReadState& state, const std::vector<float>& buffer,
               uint32_t dimension) {
  target.SetDimension(dimension);
  // The pointer leads to the three floats of that atom. Without atoms the loop does not run, so
  // the empty buffer is not addressed.
  for (size_t j = 0; j < state.atoms.size(); ++j) target.SetCoords(state.atoms[j], &buffer[3 * j]);
}

// Positions beyond the atoms or bonds read skip the group, like any other bad position.
bool ReadGroupPositions(const Value& group, const char* key, size_t i, size_t limit,
                        std::vector<uint32_t>& positions, bool& usable) {
  // There are two kinds of failure: false ends the whole read when the member is not an array,
  // while a bad position returns true and clears usable, which costs just this group.
  const QZJSONResult<const Value*> member = ArrayOf(group, key);
  if (member.error) return false;
  if (!member.found) return true;
  for (const Value& position : member.value->GetArray()) {
    if (!position.IsUint() || position.GetUint() >= limit) {
      QZErrorHandler::Warning("JSON: %s[%d].%s must be an array of unsigned ints", "groups",
                              static_cast<int>(i), key);
      // The flag is only ever cleared here, so one variable can serve both the atom and the bond
      // call for a group.
      usable = false;
      return true;
    }
    positions.push_back(position.GetUint());
  }
  return true;
}

// The owner is the conformer when a multi-conformer molecule is read and the molecule itself
// otherwise. A missing or unknown group type skips the group, but an element that is not an object
// ends the read.
bool ReadGroups(const Value& conf, QZMolBase& owner, const ReadState& state) {
  const QZJSONResult<const Value*> groups = ArrayOf(conf, "groups");
  if (groups.error) return false;
  if (!groups.found) return true;
  for (rapidjson::SizeType i = 0; i < groups.value->Size(); ++i) {
    const Value& group = (*groups.value)[i];
    if (!ElementIsObject(group, "groups", i)) return false;
    const QZJSONResult<std::string> type = QZJSONGetString(group, "gtype", kOptional);
    if (type.error) return false;
    if (!type.found) {
      QZErrorHandler::Warning("JSON: No group type provided, skipping group");
      continue;
    }
    const uint32_t code = QZGetGroupTypeFromName(type.value.c_str());
    if (code == 0) {
      QZErrorHandler::Warning("JSON: Invalid group type: %s, skipping group", type.value.c_str());
      continue;
    }
    std::vector<uint32_t> atomPositions;
    std::vector<uint32_t> bondPositions;
    bool usable = true;
    // The bonds are looked at even when an atom position was bad, so both problems are reported in
    // one pass.
    if (!ReadGroupPositions(group, "atoms", i, state.atoms.size(), atomPositions, usable) ||
        !ReadGroupPositions(group, "bonds", i, state.bonds.size(), bondPositions, usable)) {
      return false;
    }
    if (!usable) continue;
    std::vector<QZAtomBase*> atoms;
    std::vector<QZBondBase*> bonds;
    // Places in the document's arrays are turned into the atoms and bonds made for them; a place
    // that held a repeated bond leads to the earlier one.
    for (const uint32_t p : atomPositions) atoms.push_back(state.atoms[p]);
    for (const uint32_t p : bondPositions) bonds.push_back(state.bonds[p]);
    owner.NewGroup(code, atoms, bonds);
  }
  return true;
}

bool FinalizeConfs(const Value& doc, QZMCMolBase& mol, const ReadState& state) {
  const QZJSONResult<const Value*> confs = ArrayOf(doc, "conformers");
  if (confs.error) return false;
  // Without a "conformers" array the molecule keeps the conformer that QZMolFromJSONValue made for
  // it.
  if (!confs.found) return true;
  std::vector<float> buffer(3 * state.atoms.size(), 0.0f);
  for (rapidjson::SizeType i = 0; i < confs.value->Size(); ++i) {
    const Value& object = (*confs.value)[i];
    if (!ElementIsObject(object, "conformers", i)) return false;
    uint32_t dimension = 0;
    if (!ReadConfCoords(object, i, state.atoms.size(), buffer, dimension)) return false;
    // The first object fills the conformer that is already there, and each later one adds its own.
    // GetActive() is asked just for object 0, before this loop has called SetActive(), so an
    // "active" mark cannot redirect it.
    QZConfBase* conf = i == 0 ? mol.GetActive() : mol.NewConf();
    if (!conf) {
      QZErrorHandler::Warning("JSON: finalizeConf(QZMCMolBase): conf is null");
      return false;
    }
    // Dimensions below 2 come without coordinates, so the conformer's dimension and coordinates
    // are not touched.
    if (dimension >= 2) SetCoords(*conf, state, buffer, dimension);
    const QZJSONResult<std::string> title = QZJSONGetString(object, "title", kOptional);
    if (title.error) return false;
    if (title.found) conf->SetTitle(title.value);
    if (!QZSystem::QZReadJSONData(*conf, object, kQZJSONConfKeys) || !ReadGroups(object, *conf, state) ||
        !ReadSDData(object, *conf)) {
      return false;
    }
    bool active = false;
    if (!TakeBool(object, "active", active)) return false;
    // When several objects are marked, the last one wins; with none marked, no SetActive() call is
    // made.
    if (active) mol.SetActive(conf);
  }
  return true;
}

bool FinalizeConfs(const Value& doc, QZMolBase& mol, const ReadState& state) {
  const QZJSONResult<const Value*> confs = ArrayOf(doc, "conformers");
  if (confs.error) return false;
  if (!confs.found) return true;
  std::vector<float> buffer(3 * state.atoms.size(), 0.0f);
  for (rapidjson::SizeType i = 0; i < confs.value->Size(); ++i) {
    const Value& object = (*confs.value)[i];
    if (!ElementIsObject(object, "conformers", i)) return false;
    uint32_t dimension = 0;
    bool active = false;
    // Each object's coordinates are checked, even those of a conformer that is then passed over,
    // so a malformed later conformer still fails the read.
    if (!ReadConfCoords(object, i, state.atoms.size(), buffer, dimension) ||
        !TakeBool(object, "active", active)) {
      return false;
    }
    // Given at the second object and not for each further one, so ten conformers draw this warning
    // once.
    if (i == 1) {
      QZErrorHandler::Warning("JSON: finalizeConf(): Reading multi-conformer JSON into QZMolBase "
                              "object; multiple conformers are ignored");
    }
    // The first object is used whether or not it is marked. Of three objects with the last marked,
    // the coordinates of the first are set and then replaced by those of the third, and the groups
    // of both are added.
    if (i > 0 && !active) continue;
    if (!ReadGroups(object, mol, state)) return false;
    if (dimension >= 2) SetCoords(mol, state, buffer, dimension);
    // A single-conformer molecule has no conformer to hold these members; they are reported and
    // not moved to the molecule.
    if (object.HasMember("title") || object.HasMember("sddata") || object.HasMember("userdata")) {
      QZErrorHandler::Warning("JSON: finalizeConf(): Reading multi-conformer JSON into QZMolBase "
                              "object; conformer data is ignored");
    }
  }
  return true;
}

// The steps both molecule kinds share, up to the conformers.
bool ReadBody(const Value& doc, QZMolBase& mol, ReadState& state) {
  if (!doc.IsObject()) {
    QZErrorHandler::Warning("JSON: Top level document must be an object");
    return false;
  }
  // The version is tested before anything is built. The "type" is left to the document entry
  // points, because this body also serves values nested in other JSON.
  const QZJSONResult<std::string> version =
      QZJSONGetString(doc, "version", QZSystem::QZJSONPresence::Required);
  if (!version.found || version.error || !QZSystem::QZJSONCheckVersion(version.value)) {
    return false;
  }
  const QZJSONResult<std::string> title = QZJSONGetString(doc, "title", kOptional);
  const QZJSONResult<bool> rxn = QZJSONGetBool(doc, "rxn", kOptional);
  if (title.error || rxn.error) return false;
  if (title.found) mol.SetTitle(title.value);
  if (rxn.found) mol.SetRxn(rxn.value);
  // The order is fixed by the references: bonds name atoms by place, so the atoms come first.
  if (!ReadAtoms(doc, mol, state) || !ReadBonds(doc, mol, state) ||
      !QZSystem::QZReadJSONData(mol, doc, kQZJSONMolKeys) || !ReadSDData(doc, mol)) {
    return false;
  }
  // Both stereo steps wait until here because an atom's neighbours are known only when the last
  // bond has been read.
  ApplyAtomStereo(mol, state);
  ApplyBondStereo(state);
  if (!ReadPerceived(doc, mol)) return false;
  ReadSmilesFallback(doc, mol, state);
  return true;
}

// Read once the conformers exist, so that the conformer style map can name every one of them.
bool ReadStyles(const Value& doc, QZMolBase& mol) {
  const QZJSONResult<const Value*> styles = QZJSONGetObject(doc, "styles", kOptional);
  if (styles.error) return false;
  return !styles.found || QZStyleListFromJSON(mol, *styles.value);
}

}  // namespace

bool QZMolFromJSONValue(QZMolBase& mol, const Value& value) {
  // A new read starts from an empty molecule, but a failure further down does not clear it again:
  // what was built up to that point stays.
  mol.Clear();
  ReadState state;
  // The steps run from left to right and stop at the first failure. Groups and coordinates rely on
  // the atom and bond lists that ReadBody leaves in state.
  return ReadBody(value, mol, state) && FinalizeConfs(value, mol, state) && ReadStyles(value, mol);
}

bool QZMolFromJSONValue(QZMCMolBase& mol, const Value& value) {
  mol.ResetConfs();
  mol.Clear();
  mol.ClearConfs();
  // FinalizeConfs puts the first conformer object into this one and calls NewConf() from the
  // second object on, so three objects lead to three NewConf() calls in all.
  mol.NewConf();
  ReadState state;
  return ReadBody(value, mol, state) && FinalizeConfs(value, mol, state) && ReadStyles(value, mol);
}

}  // namespace QZChem
