#include "chem/formats/pdb/qzpdblink.h"

#include <charconv>       // for std::from_chars
#include <cstdint>        // for uint32_t
#include <cstring>        // for std::memcpy, std::strlen
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set

#include "chem/formats/qzmolannotations.h"      // for QZChem::QZGetPDBDataPairs
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzsddatapair.h"            // for QZChem::QZSDDataPair
#include "chem/perception/qzlinkbond.h"         // for QZChem::QZFormLinkRecordBond
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// Columns 7-80 of a LINK record are shorter than this when they cannot name two atoms.
constexpr size_t kMinimumLinkValue = 50;

struct Partner {
  std::string atomName;
  char altloc;
  std::string residueName;
  char chain;
  int number = 0;
  char insert;
};

// The partner whose fields start at offset (0 or 30) of the value; false, reported, when its
// residue number does not read.
bool ReadPartner(const std::string& value, size_t offset, Partner& partner) {
  partner.atomName = value.substr(offset + 6, 4);
  partner.altloc = value[offset + 10];
  partner.residueName = value.substr(offset + 11, 3);
  partner.chain = value[offset + 15];
  partner.insert = offset + 20 < value.size() ? value[offset + 20] : ' ';
  std::string reason;
  if (QZParseLinkResidueNumber(value.substr(offset + 16, 4), partner.number, reason)) return true;
  QZErrorHandler::Warning("Invalid residue number read from LINK record: %s", reason.c_str());
  QZErrorHandler::Warning("  Skipping invalid LINK record: %s", value.c_str());
  return false;
}

// The fields that name an atom in a LINK record, joined into one lookup key.
std::string LinkKey(char chain, int number, char altloc, char insert, const std::string& residue,
                    const std::string& atom) {
  std::string key;
  key += chain;
  key += altloc;
  key += insert;
  key.append(reinterpret_cast<const char*>(&number), sizeof number);
  key += residue;
  key += '|';
  key += atom;
  return key;
}

std::string LinkKey(const Partner& partner) {
  return LinkKey(partner.chain, partner.number, partner.altloc, partner.insert,
                 partner.residueName, partner.atomName);
}

// The four characters of an atom name as one number: an atom's name is looked up without a copy.
uint32_t PackedName(const char* four) {
  uint32_t packed;
  std::memcpy(&packed, four, sizeof packed);
  return packed;
}

// The atom names the records' partners give, read as ReadPartner reads them (four characters).
std::unordered_set<uint32_t> LinkedAtomNames(const std::vector<std::string>& links) {
  std::unordered_set<uint32_t> names;
  for (const std::string& value : links) {
    if (value.size() < kMinimumLinkValue) continue;
    names.insert(PackedName(value.data() + 6));
    names.insert(PackedName(value.data() + 36));
  }
  return names;
}

// The first two atoms (molecule order) of each key: a LINK record naming one atom twice takes
// the first as its first partner and the second as its second.
using LinkIndex = std::unordered_map<std::string, std::vector<QZAtomBase*>>;

// Only atoms of a name some record gives are keyed: reading an atom's residue and building its key
// costs far more than a name lookup, and a structure has few LINK records against many atoms.
LinkIndex IndexAtoms(const std::vector<QZAtomBase*>& atoms,
                     const std::unordered_set<uint32_t>& linkedNames) {
  LinkIndex index;
  for (QZAtomBase* atom : atoms) {
    const char* name = atom->GetName();
    if (std::strlen(name) != 4 || linkedNames.count(PackedName(name)) == 0) continue;
    const QZResidue& residue = QZGetAtomResidue(*atom);
    if (residue.ChainId.size() != 1) continue;
    std::vector<QZAtomBase*>& named =
        index[LinkKey(residue.ChainId[0], residue.ResidueNumber, residue.AlternateLocation,
                      residue.InsertCode, residue.Name, std::string(name, 4))];
    if (named.size() < 2) named.push_back(atom);
  }
  return index;
}

QZAtomBase* Find(const LinkIndex& index, const std::string& key, size_t rank) {
  const auto named = index.find(key);
  return named != index.end() && rank < named->second.size() ? named->second[rank] : nullptr;
}

void ReadLink(QZMolBase& mol, const LinkIndex& index, const std::string& value) {
  if (value.size() < kMinimumLinkValue) return;
  Partner first, second;
  if (!ReadPartner(value, 0, first) || !ReadPartner(value, 30, second)) return;
  const std::string firstKey = LinkKey(first);
  const std::string secondKey = LinkKey(second);
  QZAtomBase* a = Find(index, firstKey, 0);
  QZAtomBase* b = Find(index, secondKey, firstKey == secondKey && a ? 1 : 0);
  if (a && b) {
    QZFormLinkRecordBond(a, b, mol);
  } else {
    QZErrorHandler::Debug("Failed to find atoms matching LINK %s", value.c_str());
  }
}

}  // namespace

bool QZParseLinkResidueNumber(const std::string& text, int& number, std::string& reason) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r'))) {
    ++start;
  }
  if (start < text.size() && text[start] == '+') ++start;
  const char* begin = text.data() + start;
  const auto result = std::from_chars(begin, text.data() + text.size(), number);
  if (result.ec == std::errc()) return true;
  number = 0;
  reason = result.ec == std::errc::result_out_of_range ? "stoi argument out of range"
                                                        : "invalid stoi argument";
  return false;
}

std::vector<std::string> QZPDBLinkValues(const QZMolBase& mol) {
  std::vector<std::string> links;
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetPDBDataPairs(mol)); pair; ++pair) {
    if (pair->key == "LINK  ") links.push_back(pair->value);
  }
  return links;
}

void QZReadPDBLink(QZMolBase& mol, const std::vector<QZAtomBase*>& atoms,
                   const std::vector<std::string>& links) {
  if (links.empty()) return;
  const LinkIndex index = IndexAtoms(atoms, LinkedAtomNames(links));
  for (const std::string& value : links) ReadLink(mol, index, value);
}

}  // namespace QZChem
