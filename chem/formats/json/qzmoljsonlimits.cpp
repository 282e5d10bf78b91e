/*
 * Checks a molecule against the ranges of qzmoljsonlimits.h without changing it. Atoms are
 * searched before bonds, and the search stops at the first value out of range, so a caller learns
 * of one problem at a time. An empty result means that no tested value is out of range.
 */
#include "chem/formats/json/qzmoljsonlimits.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

std::string AtomProblem(const QZAtomBase& atom) {
  const std::string where = "atom " + std::to_string(atom.GetIdx() + 1) + " has ";
  // The limits are inclusive: 119 passes and 120 is reported. For the atom of index 2 the text
  // starts with "atom 3 has ", since the message counts from 1.
  if (atom.GetAtomicNum() > static_cast<uint32_t>(kJSONLastAtomicNumber)) {
    return where + "atomic number " + std::to_string(atom.GetAtomicNum());
  }
  if (atom.GetIsotope() > kJSONMaxIsotope) {
    return where + "isotope " + std::to_string(atom.GetIsotope());
  }
  if (atom.GetImplicitHCount() > kJSONMaxImplicitH) {
    return where + std::to_string(atom.GetImplicitHCount()) + " implicit hydrogens";
  }
  if (atom.GetFormalCharge() > kJSONMaxCharge || atom.GetFormalCharge() < -kJSONMaxCharge) {
    return where + "formal charge " + std::to_string(atom.GetFormalCharge());
  }
  return "";
}

}  // namespace

std::string QZFindJSONRangeProblem(const QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    std::string problem = AtomProblem(**atom);
    if (!problem.empty()) return problem;
  }
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() > static_cast<uint32_t>(kJSONMaxBondOrder)) {
      return "bond " + std::to_string(bond->GetIdx() + 1) + " has order " +
             std::to_string(bond->GetOrder());
    }
  }
  return "";
}

}  // namespace QZChem
