/*
 * Turns the model bits of a flavor word into the arguments of a single aromaticity assignment, run
 * after ring perception when the flavor asks for that.
 */
#include "chem/formats/qzaromaticitystep.h"

#include "chem/io/qzformat.h"               // for QZChem::QZFlavor
#include "chem/model/qzringperception.h"    // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticity.h"  // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"     // for QZChem::QZAroModel

namespace QZChem {

void QZApplyAromaticityStep(QZMolBase& mol, uint32_t flavor, uint32_t defaultModel) {
  if (flavor & QZFlavor::PerceiveRings) QZPerceiveRings(mol);
  uint32_t model = defaultModel;
  // Only the MMFF bit changes these two; a model that comes from defaultModel runs with 0 and
  // false.
  uint32_t maxRingSize = 0;
  bool iterate = false;
  // The masked value has to equal one case exactly; anything else, such as no model bit at all,
  // keeps defaultModel.
  switch (flavor & QZFlavor::AromaticModelBits) {
    case QZFlavor::AromaticMDL:
      model = QZAroModel::MDL;
      break;
    case QZFlavor::AromaticMMFF:
      model = QZAroModel::MMFF;
      maxRingSize = 6;
      iterate = true;
      break;
    case QZFlavor::AromaticTripos:
      model = QZAroModel::Tripos;
      break;
    case QZFlavor::AromaticQuorvane:
      model = QZAroModel::Quorvane;
      break;
    case QZFlavor::AromaticDaylight:
      model = QZAroModel::Daylight;
      break;
    default:
      break;
  }
  QZAssignAromaticFlags(mol, model, true, maxRingSize, iterate);
}

}  // namespace QZChem
