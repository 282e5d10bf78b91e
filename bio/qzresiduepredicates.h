// Atom predicates of the design-unit code that select atoms by their residue: QZAtomMatchResidue
// (residue texts matched against regular expressions) with its residue identity record, and
// QZIsWater.
#ifndef QZ_BIO_QZRESIDUEPREDICATES_H
#define QZ_BIO_QZRESIDUEPREDICATES_H

#include <regex>   // for std::regex
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue
#include "foundation/qzfunctors.h"              // for QZSystem::QZUnaryPredicate

namespace QZChem {
class QZAtomBase;
class QZMolBase;
}  // namespace QZChem

namespace QZBio {

// The text with every character that ECMAScript regular expressions treat specially preceded by a
// backslash, so that the expression matches exactly that text.
std::string QZEscapeRegexText(const std::string& text);

// One residue as six regular-expression fields, in the order of the residue text
// Name:ResidueNumber:InsertCode:ChainId:FragmentNumber:AlternateLocation.
struct QZAtomMatchResidueID {
  // Each field matches its value literally (residue names and chains come from files, so they must
  // not act as expressions), except that a blank chain and fragment 0 become ".*": a residue
  // without a chain or fragment matches the same residue in every chain or fragment.
  explicit QZAtomMatchResidueID(QZChem::QZResidue residue);

  // The six fields joined by ":".
  std::string GetPattern() const;

  std::string Name;
  std::string ResidueNumber;
  std::string InsertCode;
  std::string ChainId;
  std::string FragmentNumber;
  std::string AlternateLocation;
};

// Accepts an atom whose residue text (QZResidueToText with ":") matches one of its expressions in
// full. An atom without residue data is never accepted. A rejected input leaves the predicate
// invalid, and an invalid predicate accepts nothing.
class QZAtomMatchResidue final : public QZSystem::QZUnaryPredicate<QZChem::QZAtomBase> {
 public:
  // Descriptions are regular expressions of the residue text with 3, 4 or 5 colons; missing
  // fragment and alternate-location fields match anything. The first description with another
  // colon count or invalid syntax is reported and makes the predicate invalid.
  explicit QZAtomMatchResidue(const std::vector<std::string>& descriptions);
  // One expression per record; an empty list or an invalid expression makes the predicate invalid.
  explicit QZAtomMatchResidue(const std::vector<QZAtomMatchResidueID>& residues);
  // The residues of mol with an atom closer than distance (angstroms) to an atom of reference;
  // with heavyAtomsOnly both atoms of such a pair must be heavy. Hydrogens and every alternate
  // location of a chosen residue are accepted too.
  QZAtomMatchResidue(const QZChem::QZMolBase& mol, const QZChem::QZMolBase& reference,
                     double distance, bool heavyAtomsOnly);

  bool operator()(const QZChem::QZAtomBase& atom) const override;
  QZAtomMatchResidue* CreateCopy() const override { return new QZAtomMatchResidue(*this); }

 private:
  void Compile(const std::vector<QZAtomMatchResidueID>& residues);

  bool valid_ = true;
  std::vector<std::regex> expressions_;
};

// Accepts the oxygen of a water: an oxygen without heavy neighbours that belongs to a residue with
// a water name, or, without residue data, carries two hydrogens. includeIons also accepts hydroxide
// and hydronium oxygens without residue data; includeHydrogens accepts a hydrogen whose first
// oxygen neighbour is accepted.
class QZIsWater final : public QZSystem::QZUnaryPredicate<QZChem::QZAtomBase> {
 public:
  explicit QZIsWater(bool includeHydrogens = false, bool includeIons = false)
      : includeHydrogens_(includeHydrogens), includeIons_(includeIons) {}

  bool operator()(const QZChem::QZAtomBase& atom) const override;
  QZIsWater* CreateCopy() const override { return new QZIsWater(*this); }

 private:
  bool includeHydrogens_;
  bool includeIons_;
};

}  // namespace QZBio

#endif
