// Test helpers for multi-conformer molecules: the four precision classes as a typed-test list,
// their conformers' coordinate type, and a recorder of the warnings an action gives.
#ifndef QZ_TESTS_CHEM_MODEL_QZMCMOLTESTING_H
#define QZ_TESTS_CHEM_MODEL_QZMCMOLTESTING_H

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzconfbase.h"
#include "chem/model/qzmcmolecule.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "tests/foundation/qzerrortesting.h"

namespace QZMCMolTesting {

// The four coordinate precisions; a typed test builds QZMCMolOf<T> and reaches its conformers as
// ConfOf<T>.
using CoordTypes = ::testing::Types<float, double, long double, QZPlatform::QZHalfFloat>;

template <class T>
using ConfOf = QZChem::QZConfTmplt<T, 3, QZChem::QZConfCartImpl<T, 3>>;

// The capacity of the active conformer, in atom slots.
template <class T>
uint32_t ActiveCapacity(const QZChem::QZMCMolOf<T>& mol) {
  return static_cast<const ConfOf<T>*>(mol.GetActive())->Capacity();
}

// The texts of the warnings that action reports, in order.
template <class Action>
std::vector<std::string> WarningsOf(Action action) {
  QZErrorTesting::RecordingHandler recorder;
  std::vector<std::string> texts;
  {
    QZErrorTesting::ScopedHandler scoped(recorder);
    action();
  }
  for (const QZErrorTesting::Message& message : recorder.Messages()) {
    if (message.level == QZSystem::QZErrorLevel::Warning) texts.push_back(message.text);
  }
  return texts;
}

inline std::array<double, 3> XyzOf(const QZChem::QZMolBase& mol, const QZChem::QZAtomBase* atom) {
  std::array<double, 3> xyz{-1, -1, -1};
  mol.GetCoords(atom, xyz.data());
  return xyz;
}

inline bool SetXyzDouble(QZChem::QZMolBase& mol, const QZChem::QZAtomBase* atom, double x, double y,
                         double z) {
  const double xyz[3] = {x, y, z};
  return mol.SetCoords(atom, xyz);
}

inline std::vector<uint32_t> ConfIndices(const QZChem::QZMCMolBase& mol) {
  std::vector<uint32_t> indices;
  std::unique_ptr<QZSystem::QZIterBase<QZChem::QZConfBase>> confs(mol.GetConfs());
  for (; confs->IsValid(); ++*confs) indices.push_back((**confs)->GetIdx());
  return indices;
}

inline std::vector<QZChem::QZConfBase*> Confs(const QZChem::QZMCMolBase& mol) {
  std::vector<QZChem::QZConfBase*> confs;
  std::unique_ptr<QZSystem::QZIterBase<QZChem::QZConfBase>> walk(mol.GetConfs());
  for (; walk->IsValid(); ++*walk) confs.push_back(**walk);
  return confs;
}

}  // namespace QZMCMolTesting

#endif
