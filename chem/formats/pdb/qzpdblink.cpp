#include "chem/formats/pdb/qzpdblink.h"

#include <algorithm>    // for std::binary_search, std::lower_bound, std::sort
#include <charconv>     // for std::from_chars
#include <cstdint>      // for int32_t, uint32_t
#include <cstring>      // for std::memcpy
#include <string_view>  // for std::string_view
#include <tuple>        // for std::tie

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

// The first three characters as one number; a residue name of another length matches no LINK
// partner's, which is always three.
uint32_t PackedResidueName(const char* three) {
  uint32_t packed = 0;
  std::memcpy(&packed, three, 3);
  return packed;
}

// The fields that name an atom in a LINK record, in one comparable value.
struct LinkKey {
  uint32_t atomName;     // QZPDBPackedAtomName
  uint32_t residueName;  // PackedResidueName
  int32_t number;
  char chain, altloc, insert;

  auto Fields() const { return std::tie(atomName, residueName, number, chain, altloc, insert); }
  bool operator==(const LinkKey& other) const { return Fields() == other.Fields(); }
  bool operator<(const LinkKey& other) const { return Fields() < other.Fields(); }
};

// The key of the partner whose fields start at offset (0 or 30) of the value; false, reported,
// when its residue number does not read.
bool ReadPartner(const std::string& value, size_t offset, LinkKey& partner) {
  partner.atomName = QZPDBPackedAtomName(std::string_view(value).substr(offset + 6, 4));
  partner.altloc = value[offset + 10];
  partner.residueName = PackedResidueName(value.data() + offset + 11);
  partner.chain = value[offset + 15];
  partner.insert = offset + 20 < value.size() ? value[offset + 20] : ' ';
  std::string reason;
  if (QZParseLinkResidueNumber(value.substr(offset + 16, 4), partner.number, reason)) return true;
  QZErrorHandler::Warning("Invalid residue number read from LINK record: %s", reason.c_str());
  QZErrorHandler::Warning("  Skipping invalid LINK record: %s", value.c_str());
  return false;
}

// The atom names the records' partners give, read as ReadPartner reads them. Every atom's name is
// tested, and most are none of these: a filter of 64 bits, one for each name's hash, passes over
// those at the cost of a multiplication, and only the names it lets through are searched for.
class LinkedAtomNames {
 public:
  explicit LinkedAtomNames(const std::vector<std::string>& links) {
    for (const std::string& value : links) {
      if (value.size() < kMinimumLinkValue) continue;
      Insert(QZPDBPackedAtomName(std::string_view(value).substr(6, 4)));
      Insert(QZPDBPackedAtomName(std::string_view(value).substr(36, 4)));
    }
    std::sort(names_.begin(), names_.end());
  }
  bool Has(uint32_t name) const {
    return (filter_ >> Bit(name) & 1) != 0 &&
           std::binary_search(names_.begin(), names_.end(), name);
  }

 private:
  // The top six bits of a multiplicative hash, which every byte of the name reaches.
  static uint32_t Bit(uint32_t name) { return (name * 0x9E3779B1u) >> 26; }
  void Insert(uint32_t name) {
    filter_ |= uint64_t{1} << Bit(name);
    names_.push_back(name);
  }

  uint64_t filter_ = 0;
  std::vector<uint32_t> names_;  // sorted; a name given twice is there twice
};

// The atoms a LINK record may name, by key and, within a key, in molecule order: a record naming
// one atom twice takes the first as its first partner and the second as its second.
class LinkIndex {
 public:
  // Only atoms of a name some record gives are keyed: reading an atom's residue costs far more
  // than a name test, and a structure has few LINK records against many atoms.
  LinkIndex(const std::vector<QZAtomBase*>& atoms, const std::vector<uint32_t>& names,
            const std::vector<std::string>& links)
      : atoms_(atoms) {
    const LinkedAtomNames linked(links);
    for (size_t i = 0; i < atoms.size(); ++i) {
      if (!linked.Has(names[i])) continue;
      const QZResidue& residue = QZGetAtomResidue(*atoms[i]);
      if (residue.ChainId.size() != 1 || residue.Name.size() != 3) continue;
      keyed_.push_back({{names[i], PackedResidueName(residue.Name.data()), residue.ResidueNumber,
                         residue.ChainId[0], residue.AlternateLocation, residue.InsertCode},
                        i});
    }
    std::sort(keyed_.begin(), keyed_.end(), [](const KeyedAtom& a, const KeyedAtom& b) {
      return std::tie(a.key, a.atom) < std::tie(b.key, b.atom);
    });
  }

  // The atom of key of the given rank (0 for the first in molecule order), or null.
  QZAtomBase* Find(const LinkKey& key, size_t rank) const {
    const auto first =
        std::lower_bound(keyed_.begin(), keyed_.end(), key,
                         [](const KeyedAtom& keyed, const LinkKey& k) { return keyed.key < k; });
    const size_t left = static_cast<size_t>(keyed_.end() - first);
    return rank < left && first[rank].key == key ? atoms_[first[rank].atom] : nullptr;
  }

 private:
  struct KeyedAtom {
    LinkKey key;
    size_t atom;  // into atoms_
  };

  const std::vector<QZAtomBase*>& atoms_;
  std::vector<KeyedAtom> keyed_;
};

void ReadLink(QZMolBase& mol, const LinkIndex& index, const std::string& value) {
  if (value.size() < kMinimumLinkValue) return;
  LinkKey first, second;
  if (!ReadPartner(value, 0, first) || !ReadPartner(value, 30, second)) return;
  QZAtomBase* a = index.Find(first, 0);
  QZAtomBase* b = index.Find(second, first == second && a ? 1 : 0);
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
                   const std::vector<uint32_t>& names, const std::vector<std::string>& links) {
  if (links.empty()) return;
  const LinkIndex index(atoms, names, links);
  for (const std::string& value : links) ReadLink(mol, index, value);
}

}  // namespace QZChem
