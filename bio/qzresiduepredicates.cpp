// Residue-matching predicates: compiling residue descriptions and identity records, collecting the
// residues near a reference molecule, and the water test.
#include "bio/qzresiduepredicates.h"

#include <algorithm>  // for std::count, std::sort, std::unique
#include <cstring>    // for std::strchr
#include <optional>   // for std::optional

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/qznearestnbrs.h"            // for QZChem::QZGetNbrPairsBetween
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZBio {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;
using QZChem::QZResidue;
using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

constexpr const char* Wildcard = ".*";

bool CompileInto(const std::string& text, std::vector<std::regex>& expressions,
                 std::string& error) {
  try {
    expressions.emplace_back(text, std::regex::ECMAScript);
    return true;
  } catch (const std::regex_error& e) {
    error = e.what();
    return false;
  }
}

}  // namespace

std::string QZEscapeRegexText(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (c != '\0' && std::strchr("^$\\.*+?()[]{}|", c)) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

QZAtomMatchResidueID::QZAtomMatchResidueID(QZResidue residue)
    : Name(QZEscapeRegexText(residue.Name)),
      ResidueNumber(std::to_string(residue.ResidueNumber)),
      InsertCode(QZEscapeRegexText(std::string(1, residue.InsertCode))),
      ChainId(residue.ChainId == " " ? Wildcard : QZEscapeRegexText(residue.ChainId)),
      FragmentNumber(residue.FragmentNumber == 0 ? Wildcard
                                                 : std::to_string(residue.FragmentNumber)),
      AlternateLocation(QZEscapeRegexText(std::string(1, residue.AlternateLocation))) {}

std::string QZAtomMatchResidueID::GetPattern() const {
  return Name + ":" + ResidueNumber + ":" + InsertCode + ":" + ChainId + ":" + FragmentNumber +
         ":" + AlternateLocation;
}

QZAtomMatchResidue::QZAtomMatchResidue(const std::vector<std::string>& descriptions) {
  for (const std::string& description : descriptions) {
    const auto colons = std::count(description.begin(), description.end(), ':');
    std::string error;
    if (colons < 3 || colons > 5) {
      error = description;
    } else {
      std::string text = description;
      for (auto missing = colons; missing < 5; ++missing) text += ":.*";
      if (CompileInto(text, expressions_, error)) continue;
    }
    QZErrorHandler::Warning("String input %s for predicate is invalid", error.c_str());
    valid_ = false;
    expressions_.clear();
    return;
  }
}

QZAtomMatchResidue::QZAtomMatchResidue(const std::vector<QZAtomMatchResidueID>& residues) {
  Compile(residues);
}

QZAtomMatchResidue::QZAtomMatchResidue(const QZMolBase& mol, const QZMolBase& reference,
                                       double distance, bool heavyAtomsOnly) {
  std::vector<QZResidue> near;
  // An empty side has nothing near it; the search itself would warn about it.
  if (mol.NumAtoms() != 0 && reference.NumAtoms() != 0) {
    // Consecutive hits often share a residue, so comparing with the last residue taken keeps the
    // list short before the sort. Nothing is taken yet at the start: comparing with a default
    // record there would drop a residue that equals it.
    std::optional<QZResidue> last;
    for (QZIterHandle<QZChem::QZNbrs> hit(QZChem::QZGetNbrPairsBetween(
             mol, reference, distance, QZChem::QZNbrsStrategy::ByAtomCount, false));
         hit; ++hit) {
      if (heavyAtomsOnly && (hit->atom1->IsHydrogen() || hit->atom2->IsHydrogen())) continue;
      if (!QZChem::QZAtomHasResidueData(*hit->atom1)) continue;
      const QZResidue& residue = QZChem::QZGetAtomResidue(*hit->atom1);
      if (last && QZChem::QZResiduesEqual(residue, *last)) continue;
      near.push_back(residue);
      last = residue;
    }
  }
  std::sort(near.begin(), near.end(), QZChem::QZResidueLess);
  near.erase(std::unique(near.begin(), near.end(), QZChem::QZResiduesEqual), near.end());
  std::vector<QZAtomMatchResidueID> residues(near.begin(), near.end());
  // Records of one residue differ in the alternate location, and the one kept above is whichever
  // came first; every conformer of a near residue belongs to it.
  for (QZAtomMatchResidueID& residue : residues) residue.AlternateLocation = Wildcard;
  Compile(residues);
}

void QZAtomMatchResidue::Compile(const std::vector<QZAtomMatchResidueID>& residues) {
  for (const QZAtomMatchResidueID& residue : residues) {
    std::string error;
    if (CompileInto(residue.GetPattern(), expressions_, error)) continue;
    QZErrorHandler::Warning("QZAtomMatchResidueID input %s for predicate is invalid",
                            error.c_str());
    expressions_.clear();
    break;
  }
  if (expressions_.empty()) valid_ = false;
}

namespace {

// Maestro files pad residue names to four columns ("HOH "); the padding is no part of the name a
// pattern describes. Leading blanks stay: they place a name in its PDB columns (" DA").
QZResidue WithoutNamePadding(QZResidue residue) {
  const std::string_view name = residue.Name;
  const size_t end = name.find_last_not_of(' ');
  residue.Name = name.substr(0, end == std::string_view::npos ? 0 : end + 1);
  return residue;
}

}  // namespace

bool QZAtomMatchResidue::operator()(const QZAtomBase& atom) const {
  if (!valid_ || !QZChem::QZAtomHasResidueData(atom)) return false;
  const std::string text =
      QZChem::QZResidueToText(WithoutNamePadding(QZChem::QZGetAtomResidue(atom)), ":");
  for (const std::regex& expression : expressions_) {
    if (std::regex_match(text, expression)) return true;
  }
  return false;
}

bool QZIsWater::operator()(const QZAtomBase& atom) const {
  if (atom.IsOxygen() && atom.GetHvyDegree() == 0) {
    if (QZChem::QZAtomHasResidueData(atom)) {
      return QZChem::QZResidueNameToIndex(QZChem::QZGetAtomResidue(atom).Name) ==
             QZChem::QZResidueIndex::Water;
    }
    const uint32_t hydrogens = atom.GetTotalHCount();
    if (hydrogens == 2) return true;
    const int charge = atom.GetFormalCharge();
    return includeIons_ && ((hydrogens == 1 && charge == -1) || (hydrogens == 3 && charge == 1));
  }
  if (!includeHydrogens_ || !atom.IsHydrogen()) return false;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (nbr->IsOxygen()) return (*this)(**nbr);
  }
  return false;
}

}  // namespace QZBio
