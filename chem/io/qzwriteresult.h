// The results of the molecule write operations (chem/formats/dispatch/qzwritemolecule.h), here so
// that a format's row can name the result its own failures give.
#ifndef QZ_CHEM_IO_QZWRITERESULT_H
#define QZ_CHEM_IO_QZWRITERESULT_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// 0 is success.
namespace QZWriteResult {
constexpr uint32_t Done = 0;
// A one-line format was asked to write a multi-conformer molecule without an active conformer.
constexpr uint32_t NoActiveConformer = 1;
// A PDB record was asked for a molecule of more than 99 999 atoms; nothing was written.
constexpr uint32_t TooManyAtomsForPDB = 12;
// The stream cannot take output, the format's writer failed, or the record did not reach the file.
constexpr uint32_t WriteFailed = 13;
// The format cannot be written (in this build: it has no writer).
constexpr uint32_t NotWritable = 14;
constexpr uint32_t NoConformers = 15;
constexpr uint32_t PDBWriterFailed = 17;
}  // namespace QZWriteResult

}  // namespace QZChem

#endif
