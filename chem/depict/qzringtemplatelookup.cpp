/*
 * Writes a ring-system molecule as a series of SMILES keys, each more generic than the last,
 * searches the built-in table with them, and lays a found template's points onto the atoms.
 * Probing rewrites the molecule in place, every step building on the one before, and the lookup is
 * a probe that stops at the first entry found. Applying needs only an entry index: it reorders the
 * atoms, picks the image that maps atoms to template positions, tests the bond lengths and only
 * then writes coordinates.
 */
#include "chem/depict/qzringtemplatelookup.h"

#include <cmath>   // for std::sqrt
#include <vector>  // for std::vector

#include "chem/depict/qzbuiltinringtemplates.h"  // for QZChem::QZFindBuiltinRingTemplate, ...
#include "chem/depict/qzmapindexscope.h"         // for QZChem::QZMapIndexScope
#include "chem/depict/qzringskeleton.h"          // for QZChem::QZGeneralizeRingAtoms, ...
#include "chem/depict/qzringtemplateimage.h"     // for QZChem::QZRingTemplateImage, ...
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/smiles/qzsmilesflavor.h"          // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilestraversal.h"       // for QZChem::QZReorderAtomsSmilesOrder
#include "chem/smiles/qzsmileswriter.h"          // for QZChem::QZCreateSmilesString
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

constexpr uint32_t kPlainKey = QZOFlavor::SMILES::CanonicalOrder;
constexpr uint32_t kStereoKey =
    QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteBondStereo;
constexpr uint32_t kMutedLevel = 5;
// A template bond outside these lengths means the template does not fit the atoms.
constexpr double kShortestBond = 0.5;
constexpr double kLongestBond = 2.0;

// Puts the thread's error level back however the SMILES writer returns.
class MutedWarnings {
 public:
  // The initialiser runs before the body, so saved_ holds the caller's level and not the muted
  // one.
  MutedWarnings() : saved_(QZErrorHandler::GetLevel()) { QZErrorHandler::SetLevel(kMutedLevel); }
  ~MutedWarnings() { QZErrorHandler::SetLevel(saved_); }
  // A copy would restore the level a second time from its own destructor, so copying is ruled out.
  MutedWarnings(const MutedWarnings&) = delete;
  MutedWarnings& operator=(const MutedWarnings&) = delete;

 private:
  uint32_t saved_;
};

}  // namespace

bool QZProbeRingTemplateKeys(QZMolBase& ringSystem, std::string& key,
                             const std::function<bool(const std::string&)>& probe) {
  const bool keptStereo = QZGeneralizeRingBonds(ringSystem, true);
  bool hetero = QZGeneralizeRingAtoms(ringSystem, true);
  if (keptStereo) {
    // Stereo keys are all carbon.
    if (hetero && QZNitrogensToCarbon(ringSystem)) QZHeteroAtomsToCarbon(ringSystem);
    // The molecule is all carbon by now, so the nitrogen and hetero steps below could only repeat
    // a key; clearing the flag makes the next plain probe the last.
    hetero = false;
    {
      // The inner block ends the muting before probe is called, so warnings raised by the probe
      // itself still follow the caller's level.
      const MutedWarnings muted;
      QZCreateSmilesString(key, ringSystem, kStereoKey);
    }
    if (probe(key)) return true;
    // The double bonds were kept for the stereo key alone; the plain keys are written from the
    // saturated skeleton.
    QZSaturateDoubleBonds(ringSystem);
  }
  QZCreateSmilesString(key, ringSystem, kPlainKey);
  if (probe(key)) return true;
  if (!hetero) return false;
  const bool beyondNitrogen = QZNitrogensToCarbon(ringSystem);
  QZCreateSmilesString(key, ringSystem, kPlainKey);
  if (probe(key)) return true;
  // False here means that turning nitrogen into carbon left no other hetero atoms, so the
  // all-carbon key would equal the one just probed.
  if (!beyondNitrogen) return false;
  QZHeteroAtomsToCarbon(ringSystem);
  QZCreateSmilesString(key, ringSystem, kPlainKey);
  return probe(key);
}

int32_t QZLookupBuiltinRingTemplate(QZMolBase& ringSystem, std::string& key) {
  int32_t entry = -1;
  QZProbeRingTemplateKeys(ringSystem, key, [&entry](const std::string& probeKey) {
    entry = QZFindBuiltinRingTemplate(probeKey);
    return entry >= 0;
  });
  return entry;
}

bool QZApplyRingTemplate(QZMolBase& ringSystem, int32_t entry, const QZMapIndexScope* components,
                         std::vector<uint8_t>* aims) {
  // The entry is used as an index unchecked, so a caller must turn away the -1 of a failed lookup
  // first.
  const QZBuiltinRingTemplate& tmpl = QZBuiltinRingTemplateEntries[entry];
  if (ringSystem.NumAtoms() != tmpl.atomCount) return false;
  if (tmpl.atomCount >= 2 && !QZReorderAtomsSmilesOrder(ringSystem)) return false;
  const float* points = QZBuiltinRingTemplateCoords + tmpl.coordinateIndex;
  const int8_t* marks = tmpl.markIndex >= 0 ? QZBuiltinRingTemplateMarks + tmpl.markIndex : nullptr;
  std::vector<uint32_t> substituents(ringSystem.GetMaxAtomIdx(), 0);
  bool substituted = false;
  if (components) {
    for (QZIterHandle<QZAtomBase> atom(ringSystem.GetAtoms()); atom; ++atom) {
      const QZAtomBase* original = components->Original(atom.operator->());
      const uint32_t inRingSystem = atom->GetExplicitDegree();
      if (original && original->GetExplicitDegree() > inRingSystem) {
        // An atom with three bonds in the component and two in the ring system counts 3 - 2 = 1
        // substituent.
        substituents[atom->GetIdx()] = original->GetExplicitDegree() - inRingSystem;
        substituted = true;
      }
    }
  }
  // Marked templates have no double bonds, so only the others need an image that keeps stereo.
  const QZRingTemplateImage position =
      marks && substituted ? QZChooseRingTemplateImage(ringSystem, marks, substituents)
                           : QZFindStereoRingTemplateImage(ringSystem, points);
  if (position.empty()) return false;
  // All bonds are measured before the first SetCoords, so a refusal leaves the coordinates alone,
  // though the atoms have already been reordered. Bond ends at (0, 0) and (1.5, 1.5) are about
  // 2.12 apart and refuse the template.
  for (QZIterHandle<QZBondBase> bond(ringSystem.GetBonds()); bond; ++bond) {
    const float* a = points + 2 * position[bond->GetBgnIdx()];
    const float* b = points + 2 * position[bond->GetEndIdx()];
    const double dx = static_cast<double>(a[0]) - b[0];
    const double dy = static_cast<double>(a[1]) - b[1];
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < kShortestBond || length > kLongestBond) return false;
  }
  if (aims) aims->assign(ringSystem.GetMaxAtomIdx(), 0);
  for (QZIterHandle<QZAtomBase> atom(ringSystem.GetAtoms()); atom; ++atom) {
    const uint32_t w = position[atom->GetIdx()];
    const float xyz[3] = {points[2 * w], points[2 * w + 1], 0.0f};
    ringSystem.SetCoords(atom.operator->(), xyz);
    // Marks go by template position and aims by atom index, hence the two different subscripts.
    if (aims && marks) (*aims)[atom->GetIdx()] = QZRingTemplateMarkAims(marks[w]);
  }
  return true;
}

}  // namespace QZChem
