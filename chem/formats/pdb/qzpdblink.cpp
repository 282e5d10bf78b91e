#include "chem/formats/pdb/qzpdblink.h"

#include <charconv>  // for std::from_chars

#include "chem/formats/qzmolannotations.h"  // for QZChem::QZGetPDBDataPairs
#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzsddatapair.h"        // for QZChem::QZSDDataPair
#include "chem/perception/qzlinkbond.h"     // for QZChem::QZFormLinkRecordBond
#include "chem/perception/qzresidue.h"      // for QZChem::QZGetAtomResidue
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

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

bool Matches(const QZAtomBase& atom, const Partner& partner) {
  const QZResidue& residue = QZGetAtomResidue(atom);
  const std::string name(atom.GetName());
  return residue.ChainId.size() == 1 && residue.ChainId[0] == partner.chain &&
         residue.ResidueNumber == partner.number && residue.AlternateLocation == partner.altloc &&
         residue.InsertCode == partner.insert && residue.Name == partner.residueName &&
         name == partner.atomName;
}

void ReadLink(QZMolBase& mol, const std::vector<QZAtomBase*>& atoms, const std::string& value) {
  if (value.size() < kMinimumLinkValue) return;
  Partner first, second;
  if (!ReadPartner(value, 0, first) || !ReadPartner(value, 30, second)) return;
  QZAtomBase* a = nullptr;
  QZAtomBase* b = nullptr;
  for (QZAtomBase* atom : atoms) {
    if (!a && Matches(*atom, first)) {
      a = atom;
    } else if (!b && Matches(*atom, second)) {
      b = atom;
    }
    if (a && b) break;
  }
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

void QZReadPDBLink(QZMolBase& mol, const std::vector<QZAtomBase*>& atoms) {
  std::vector<std::string> links;
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetPDBDataPairs(mol)); pair; ++pair) {
    if (pair->key == "LINK  ") links.push_back(pair->value);
  }
  for (const std::string& value : links) ReadLink(mol, atoms, value);
}

}  // namespace QZChem
