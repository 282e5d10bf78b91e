// The descriptors of every native type that crosses the boundary of _qzmaestro. Functions reach
// them through TypeOf, which gives the descriptor resolved by the type-table join (the sibling
// toolkit module may have published the same name first).
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROTYPES_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROTYPES_H

#include "python/runtime/qzpyruntime.h"

#include <cstddef>

namespace QZPyMaestro {

enum class Type : std::size_t {
  // Toolkit classes of the sibling module; the names must equal its own.
  DesignUnit,     // "_p_QZBio__QZDesignUnit"
  MolBase,        // "_p_QZChem__QZMolBase"
  UnaryAtomPred,  // "_p_QZChem__QZUnaryAtomPred"
  // Records and containers.
  MaestroAtom,
  MaestroBond,
  MaestroMol,
  MaestroAtomVector,  // std::vector<MaestroAtom>
  MaestroBondVector,  // std::vector<MaestroBond>
  StringStringMap,    // std::map<std::string, std::string>
  SwigPyIterator,     // swig::SwigPyIterator
  AtomAllocator,      // get_allocator results, of no further use
  BondAllocator,
  MapAllocator,
  // Errors.
  QZMaestroError,
  MaestroParseError,
  MaestroConvertError,
  RuntimeError,     // std::runtime_error
  InvalidArgument,  // std::invalid_argument, raised by iterator comparisons
  // Configurations, converters, readers and writers.
  QZMaestroReaderConfig,
  QZMaestroWriterConfig,
  QZMaestroTagConverter,
  MolConverter,
  MaestroReader,
  MaestroWriter,
  QZMaestroReader,
  QZMaestroDesignUnitReader,
  QZMaestroWriter,
  // Wrapped texts that text parameters accept.
  Char,       // "_p_char"
  StdString,  // "_p_std__string"
  Count
};

QZPy::TypeInfo* TypeOf(Type type);
// Destroys a swig::SwigPyIterator; defined with the iterator classes.
void DestroyIterator(void* iterator);
// The module's table, joined once by the execution step.
QZPy::ModuleTable* MaestroTypeTable();

}  // namespace QZPyMaestro

#endif
