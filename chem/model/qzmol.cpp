// QZMol: making, copying and releasing the held molecule.
#include "chem/model/qzmol.h"

#include <utility>  // for std::exchange, std::swap

#include "chem/model/qzmolfactory.h"  // for QZChem::QZMCMolFactory

namespace QZChem {

QZMol::QZMol(unsigned type) : mol_(QZMCMolFactory(type)) {}

QZMol::QZMol(const QZMolBase& source, unsigned type) : mol_(QZMCMolFactory(source, type)) {}

QZMol::QZMol(const QZMol& other) : mol_(other.mol_->CreateMCMolCopy()) {}

// The replacement is made before the exchange runs, so if making it throws, other still holds its
// molecule.
QZMol::QZMol(QZMol&& other) : mol_(std::exchange(other.mol_, QZMCMolFactory(QZMCMolType::Float))) {}

QZMol& QZMol::operator=(const QZMol& other) {
  // Without this test, self-assignment would still copy correctly but destroy the original,
  // leaving callers' atom and bond pointers dangling.
  if (this == &other) return *this;
  QZMCMolBase* copy = other.mol_->CreateMCMolCopy();
  delete mol_;
  mol_ = copy;
  return *this;
}

QZMol& QZMol::operator=(QZMol&& other) noexcept {
  // Nothing is allocated or destroyed here.
  std::swap(mol_, other.mol_);
  return *this;
}

QZMol::~QZMol() { delete mol_; }

}  // namespace QZChem
