// Writing molecules to a molecule stream: how the conformers of a multi-conformer molecule map to
// records of the stream's format, the preparation each format's flavor word asks for, and the
// dispatch of one record to its format's writer.
#ifndef QZ_CHEM_FORMATS_DISPATCH_QZWRITEMOLECULE_H
#define QZ_CHEM_FORMATS_DISPATCH_QZWRITEMOLECULE_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMCMolBase;
class QZMolBase;
class qzmolostream;

// The results of the write operations; 0 is success.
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

// One-line formats write the active conformer, the others one record per conformer (MDL, SD and
// CSV records with the molecule's SD data and the conformer's own); may change mol (perception,
// residues, atom order). The first failing record's result is the result; the others are still
// written.
uint32_t QZWriteMolecule(qzmolostream& oms, QZMCMolBase& mol);
// The same, leaving mol unchanged (a copy is prepared and written).
uint32_t QZWriteConstMolecule(qzmolostream& oms, const QZMCMolBase& mol);
uint32_t QZWriteUnmodifiedMolecule(qzmolostream& oms, const QZMolBase& mol);
// One record: the preparation of the format, its writer, and for SD files the SD data and "$$$$".
// Done only once the record's bytes were handed to the file (qzmolostream::Sync), so that every
// record reported written survives a writer that dies afterwards; a failed output is reported
// once per opening with "Unable to write molecules to ...".
uint32_t QZWriteMoleculeByFormat(qzmolostream& oms, QZMolBase& mol);

}  // namespace QZChem

#endif
