// Writing molecules to a molecule stream: how the conformers of a multi-conformer molecule map to
// records of the stream's format, and the dispatch of one record to the preparation and the writer
// of its format's row (chem/io/qzformatrow.h).
#ifndef QZ_CHEM_FORMATS_DISPATCH_QZWRITEMOLECULE_H
#define QZ_CHEM_FORMATS_DISPATCH_QZWRITEMOLECULE_H

#include <cstdint>  // for uint32_t

#include "chem/io/qzwriteresult.h"  // for QZChem::QZWriteResult

namespace QZChem {

class QZMCMolBase;
class QZMolBase;
class qzmolostream;

// As the row's QZConformerWriting says: one-line formats write the active conformer, the others
// one record per conformer (MDL, SD and CSV records with the molecule's SD data and the conformer's
// own) or one of the whole molecule; may change mol (perception, residues, atom order). The first
// failing record's result is the result; the others are still written.
uint32_t QZWriteMolecule(qzmolostream& oms, QZMCMolBase& mol);
// The same, leaving mol unchanged (a copy is prepared and written).
uint32_t QZWriteConstMolecule(qzmolostream& oms, const QZMCMolBase& mol);
uint32_t QZWriteUnmodifiedMolecule(qzmolostream& oms, const QZMolBase& mol);
// One record: the preparation of the format, its writer, and the row's record end (for SD files the
// SD data and "$$$$"). Done only once the record's bytes were handed to the file
// (qzmolostream::Sync), so that every record reported written survives a writer that dies
// afterwards; a failed output is reported once per opening with "Unable to write molecules to ...".
uint32_t QZWriteMoleculeByFormat(qzmolostream& oms, QZMolBase& mol);

}  // namespace QZChem

#endif
