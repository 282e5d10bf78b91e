// The molecule factories: new plain, multi-conformer and query molecules chosen by a small type
// code, empty or as a copy of any molecule.
#ifndef QZ_CHEM_MODEL_QZMOLFACTORY_H
#define QZ_CHEM_MODEL_QZMOLFACTORY_H

namespace QZChem {

class QZMolBase;
class QZMCMolBase;
class QZQMolBase;

// Every factory returns a new molecule that the caller owns and destroys through its virtual
// destructor. A code outside a factory's table is reported at warning level and replaced by 1.
// Allocation failures propagate as std::bad_alloc, never as null.

// The type codes of QZNewMolBase.
namespace QZMolType {
constexpr unsigned Graph = 1;
constexpr unsigned DatabaseBacked = 2;
constexpr unsigned MemoryLean = 3;
}  // namespace QZMolType

// A new empty molecule of the QZMolType code.
QZMolBase* QZNewMolBase(unsigned type);
// The molecule of the code holding a copy of source with its coordinates, groups and generic data.
QZMolBase* QZNewMolBase(const QZMolBase& source, unsigned type);

// The type codes of QZMCMolFactory: the precision of the coordinates, or the database-backed
// molecule (float coordinates).
namespace QZMCMolType {
constexpr unsigned Float = 1;
constexpr unsigned Double = 2;
constexpr unsigned LongDouble = 3;
constexpr unsigned Half = 4;
constexpr unsigned DatabaseBacked = 5;
}  // namespace QZMCMolType

// A new molecule of the QZMCMolType code with one empty active conformer.
QZMCMolBase* QZMCMolFactory(unsigned type);
// The molecule of the code with one active conformer made from source.
QZMCMolBase* QZMCMolFactory(const QZMolBase& source, unsigned type);

// The one type code of QZNewQMolBase.
namespace QZQMolType {
constexpr unsigned Query = 1;
}  // namespace QZQMolType

// A new empty query molecule of the QZQMolType code.
QZQMolBase* QZNewQMolBase(unsigned type);
// A query molecule with source's atoms and bonds, without expressions.
QZQMolBase* QZNewQMolBase(const QZMolBase& source, unsigned type);

}  // namespace QZChem

#endif
