// The preparation is installed by a start-up constant of another file and read by creators on any
// thread, so it is kept atomically.
#include "chem/search/screencreators/qzscreentargethook.h"

#include <atomic>  // for std::atomic

namespace QZChem {

namespace {

std::atomic<QZScreenTargetPreparation>& Installed() {
  static std::atomic<QZScreenTargetPreparation> preparation{nullptr};
  return preparation;
}

}  // namespace

bool QZInstallScreenTargetPreparation(QZScreenTargetPreparation preparation) {
  Installed().store(preparation);
  return true;
}

QZScreenTargetPreparation QZGetScreenTargetPreparation() { return Installed().load(); }

}  // namespace QZChem
