// The preparation every screen creator gives a target molecule before its molecule-side counts
// read it. It needs the MDL stereo readers, which stand above the screens, so the layer that has
// them (chem/formats/screentargetprep/) installs it while the library loads.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENTARGETHOOK_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENTARGETHOOK_H

namespace QZChem {

class QZMolBase;

// Changes the molecule in place.
using QZScreenTargetPreparation = void (*)(QZMolBase& molecule);

// The last preparation installed holds; returns true so that a start-up constant can install it.
bool QZInstallScreenTargetPreparation(QZScreenTargetPreparation preparation);
// Null until one is installed.
QZScreenTargetPreparation QZGetScreenTargetPreparation();

}  // namespace QZChem

#endif
