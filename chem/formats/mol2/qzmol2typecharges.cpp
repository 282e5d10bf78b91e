#include "chem/formats/mol2/qzmol2typecharges.h"

#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::snprintf
#include <cstdlib>  // for std::strtof
#include <string>   // for std::string
#include <utility>  // for std::swap

#include "chem/formats/mol2/qzmol2reader.h"   // for QZChem::QZDeriveMOL2Chemistry, ...
#include "chem/formats/mol2/qztripostypes.h"  // for QZChem::QZTriposTypeIndexFromName
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"       // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// The partial charge as the reader gets it back from the printed column (the N.pl3 and halogen
// rules compare it with 1.0 and 0.5).
float PrintedPartialCharge(float charge, const char* format) {
  if (charge == 0.0f) return 0.0f;
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<double>(charge));
  return std::strtof(text, nullptr);
}

// A bond line as the parser takes it: nothing for an "nc" type or a pair bonded already.
void AddBondLine(QZMolBase& record, QZAtomBase* begin, QZAtomBase* end, const std::string& type) {
  if (QZIsMOL2NotConnected(type) || record.GetBond(begin, end)) return;
  QZBondBase* bond = record.NewBond(begin, end, 0);
  bond->SetIntType(QZGetMOL2IntBondType(type));
  bond->SetType(type);
}

// The valences of uncharged atoms of the non-metals that readers charge by valence.
struct NeutralValences {
  uint32_t atomicNumber;
  uint32_t valences[3];  // 0 ends the list
};
constexpr NeutralValences kNeutralValences[] = {
    {1, {1}},        {5, {3}},        {7, {3}},  {8, {2}},        {9, {1}},
    {14, {4}},       {15, {3, 5}},    {16, {2, 4, 6}}, {17, {1}}, {33, {3, 5}},
    {34, {2, 4, 6}}, {35, {1}},       {52, {2, 4, 6}}, {53, {1}}};

// A record as the parser builds it from the lines of mol (elements from the type column, types
// the reader knows, partial charges as printed, bonds by their type texts in file order), with
// every implicit hydrogen as an atom, and the atom made for each atom of mol (by its index).
struct RecordInMemory {
  QZGraphMolecule record;
  std::vector<QZAtomBase*> made;
  std::vector<const QZAtomBase*> order;  // the atoms of mol in atom order
};

void BuildRecord(const QZMolBase& mol, const QZMOL2RecordText& text, RecordInMemory& built) {
  QZGraphMolecule& record = built.record;
  std::vector<QZAtomBase*>& made = built.made;
  std::vector<const QZAtomBase*>& order = built.order;
  made.assign(mol.GetMaxAtomIdx(), nullptr);
  // The serial of each atom orders a bond's ends as the bond line does (the smaller first).
  std::vector<uint32_t> serial(mol.GetMaxAtomIdx(), 0);
  order.reserve(mol.NumAtoms());
  uint32_t next = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const std::string type = text.typeColumn(**atom);
    QZAtomBase* copy = record.NewAtom(QZGetMOL2AtomicNumber(type, atom->GetName()));
    copy->SetType(QZTriposTypeIndexFromName(type.c_str()) != 0 ? type.c_str() : "Du");
    copy->SetPartialCharge(PrintedPartialCharge(atom->GetPartialCharge(), text.chargeFormat));
    made[atom->GetIdx()] = copy;
    serial[atom->GetIdx()] = ++next;
    order.push_back(*atom);
  }
  // The hydrogen lines follow the atoms, and their bond lines the molecule's bonds.
  std::vector<QZAtomBase*> hydrogens;
  for (const QZAtomBase* atom : order) {
    for (uint32_t h = 0; h < atom->GetImplicitHCount(); ++h) {
      QZAtomBase* hydrogen = record.NewAtom(QZAtomicNum::Hydrogen);
      hydrogen->SetType("H");
      hydrogens.push_back(hydrogen);
    }
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t a = bond->GetBgnIdx();
    const uint32_t b = bond->GetEndIdx();
    const bool inOrder = serial[a] < serial[b];
    AddBondLine(record, made[inOrder ? a : b], made[inOrder ? b : a], text.bondColumn(**bond));
  }
  size_t h = 0;
  for (const QZAtomBase* atom : order) {
    for (uint32_t i = 0; i < atom->GetImplicitHCount(); ++i) {
      AddBondLine(record, made[atom->GetIdx()], hydrogens[h++], "1");
    }
  }
}

bool HasHydrogenLine(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsHydrogen() || atom->GetImplicitHCount() != 0) return true;
  }
  return false;
}

}  // namespace

bool QZIsMOL2CarboxylateBond(const QZBondBase& bond,
                             const char* (*typeColumn)(const QZAtomBase& atom)) {
  const QZAtomBase* oxygen = bond.GetBgn();
  const QZAtomBase* carbon = bond.GetEnd();
  if (!oxygen->IsOxygen()) std::swap(oxygen, carbon);
  if (!oxygen->IsOxygen() || !carbon->IsCarbon() || carbon->GetDegree() != 3) return false;
  uint32_t neutralDouble = 0;
  uint32_t negativeSingle = 0;
  for (QZIterHandle<QZBondBase> other(carbon->GetBonds()); other; ++other) {
    const QZAtomBase* nbr = other->GetNbr(carbon);
    const bool carboxylateOxygen =
        nbr->GetDegree() == 1 && QZTriposTypeIndexFromName(typeColumn(*nbr)) == QZTriposType::OCo2;
    if (!carboxylateOxygen) continue;
    if (other->GetOrder() == 2 && nbr->GetFormalCharge() == 0) ++neutralDouble;
    if (other->GetOrder() == 1 && nbr->GetFormalCharge() == -1) ++negativeSingle;
  }
  return neutralDouble == 1 && negativeSingle == 1 &&
         QZTriposTypeIndexFromName(typeColumn(*oxygen)) == QZTriposType::OCo2 &&
         oxygen->GetDegree() == 1;
}

bool QZMOL2ValenceLeavesChargeOpen(const QZAtomBase& atom) {
  const uint32_t element = atom.GetAtomicNum();
  if (atom.GetFormalCharge() != 0 || element == 0 || element == QZAtomicNum::Carbon) return false;
  if (atom.IsMetal()) return true;
  const uint32_t valence = atom.GetValence();
  for (const NeutralValences& neutral : kNeutralValences) {
    if (neutral.atomicNumber != element) continue;
    for (const uint32_t usual : neutral.valences) {
      if (usual == 0) break;
      if (usual == valence) return false;
    }
    return true;
  }
  return false;
}

std::vector<const QZAtomBase*> QZFindMOL2ChargesReadOtherwise(const QZMolBase& mol,
                                                              const QZMOL2RecordText& text,
                                                              bool explicitH) {
  RecordInMemory built;
  BuildRecord(mol, text, built);
  QZGraphMolecule& record = built.record;
  const std::vector<QZAtomBase*>& made = built.made;
  const std::vector<const QZAtomBase*>& order = built.order;
  QZDeriveMOL2Chemistry(record, explicitH, false);
  // A carboxylate's two oxygens are compared by their charges added up, under the carbon's index.
  std::vector<int> carboxylateOffset(mol.GetMaxAtomIdx(), 0);
  std::vector<const QZAtomBase*> carbonOf(mol.GetMaxAtomIdx(), nullptr);
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (!QZIsMOL2CarboxylateBond(**bond, text.typeColumn)) continue;
    const QZAtomBase* oxygen = bond->GetBgn()->IsOxygen() ? bond->GetBgn() : bond->GetEnd();
    const QZAtomBase* carbon = bond->GetNbr(oxygen);
    carbonOf[oxygen->GetIdx()] = carbon;
    carboxylateOffset[carbon->GetIdx()] +=
        made[oxygen->GetIdx()]->GetFormalCharge() - oxygen->GetFormalCharge();
  }
  std::vector<const QZAtomBase*> wrong;
  for (const QZAtomBase* atom : order) {
    const QZAtomBase* carbon = carbonOf[atom->GetIdx()];
    const int charge = made[atom->GetIdx()]->GetFormalCharge();
    const bool misread = carbon ? carboxylateOffset[carbon->GetIdx()] != 0
                                : charge != atom->GetFormalCharge();
    if (misread) wrong.push_back(atom);
  }
  return wrong;
}

QZMOL2ImpliedHydrogens QZFindMOL2HydrogensReadOtherwise(const QZMolBase& mol,
                                                        const QZMOL2RecordText& text,
                                                        bool chargesStated) {
  if (HasHydrogenLine(mol)) return {};
  RecordInMemory built;
  BuildRecord(mol, text, built);
  QZDeriveMOL2Chemistry(built.record, false, chargesStated);
  for (const QZAtomBase* atom : built.order) {
    const uint32_t count = built.made[atom->GetIdx()]->GetImplicitHCount();
    if (count != 0) return {atom, count};
  }
  return {};
}

}  // namespace QZChem
