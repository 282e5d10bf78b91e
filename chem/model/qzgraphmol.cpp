// QZGraphMol: making, copying and releasing the held molecule.
#include "chem/model/qzgraphmol.h"

#include <utility>  // for std::exchange, std::swap

#include "chem/model/qzmolfactory.h"  // for QZChem::QZNewMolBase

namespace QZChem {

QZGraphMol::QZGraphMol(unsigned type) : mol_(QZNewMolBase(type)) {}

QZGraphMol::QZGraphMol(const QZMolBase& source) : mol_(source.CreateCopy()) {}

// The base-level copy of every class a handle holds is its CreateCopy, of the same class.
QZGraphMol::QZGraphMol(const QZGraphMol& other) : mol_(other.mol_->CreateCopy()) {}

QZGraphMol::QZGraphMol(QZGraphMol&& other)
    : mol_(std::exchange(other.mol_, QZNewMolBase(QZMolType::Graph))) {}

QZGraphMol& QZGraphMol::operator=(const QZGraphMol& other) {
  if (this == &other) return *this;
  QZMolBase* copy = other.mol_->CreateCopy();
  delete mol_;
  mol_ = copy;
  return *this;
}

QZGraphMol& QZGraphMol::operator=(QZGraphMol&& other) noexcept {
  std::swap(mol_, other.mol_);
  return *this;
}

QZGraphMol::~QZGraphMol() { delete mol_; }

}  // namespace QZChem
