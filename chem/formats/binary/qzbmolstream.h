// The binary formats on molecule streams: one "QZMolBase" record per molecule, or one
// multi-conformer group per multi-conformer molecule, through a record handler that each stream
// keeps and that is built for the stream's format on first use.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMOLSTREAM_H
#define QZ_CHEM_FORMATS_BINARY_QZBMOLSTREAM_H

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmcmolbase.h"                 // for QZChem::QZMCMolBase
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase

namespace QZChem {

// The stream's handler: the zstd format (25) registers the compressed defaults first, the plain
// format (14) the uncompressed ones, and both then run the default initialisers.
QZSystem::QZBinaryIOHandler& QZGetBinaryHandler(qzmolstreambase& stream);

// Whether the next record is a multi-conformer molecule's group, in any of its three forms.
bool QZNextQZBRecordIsMCMol(qzmolistream& ims);

// The next molecule record of the stream into mol; records before it that are not molecules are
// kept on mol as unknown data. A multi-conformer record gives its first conformer as the molecule
// and queues the others, each a molecule of its own, for the next reads. False at the end of the
// input, and after the warning "Error reading from QZBinary v2, return value was "<result text>""
// for a record that could not be read.
bool QZReadQZBMolecule(qzmolistream& ims, QZMolBase& mol);
// Multi-conformer records into mol until one holds atoms; records that fail are counted as errors
// with the warning "Error reading multi-conformer mol ..." and end the input. False, mol cleared,
// when no molecule came.
bool QZReadQZBMCMolecule(qzmolistream& ims, QZMCMolBase& mol);
// One "QZMolBase" record, "QZQMolBase" for a query molecule, or the multi-conformer group (its
// name as the stream's format registered it) for a multi-conformer molecule; false when the record
// could not be written whole.
bool QZWriteQZBMolecule(qzmolostream& oms, const QZMolBase& mol);

}  // namespace QZChem

#endif
