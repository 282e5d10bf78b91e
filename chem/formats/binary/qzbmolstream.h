// The binary formats on molecule streams: one "QZMolBase" record per molecule, through a record
// handler that each stream keeps and that is built for the stream's format on first use.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMOLSTREAM_H
#define QZ_CHEM_FORMATS_BINARY_QZBMOLSTREAM_H

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase

namespace QZChem {

// The stream's handler: the zstd format (25) registers the compressed defaults first, the plain
// format (14) the uncompressed ones, and both then run the default initialisers.
QZSystem::QZBinaryIOHandler& QZGetBinaryHandler(qzmolstreambase& stream);

// The next molecule record of the stream into mol; records before it that are not molecules are
// kept on mol as unknown data. False at the end of the input, and after the warning
// "Error reading QZB record: <result text>" for a record that could not be read.
bool QZReadQZBMolecule(qzmolistream& ims, QZMolBase& mol);
// One "QZMolBase" record, or "QZQMolBase" for a query molecule; false when the record could not
// be written whole.
bool QZWriteQZBMolecule(qzmolostream& oms, const QZMolBase& mol);

}  // namespace QZChem

#endif
