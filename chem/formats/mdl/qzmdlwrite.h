// Writing one molecule as an MDL molfile block: the header lines, a V2000 or V3000 connection
// table (V3000 when V2000 cannot hold the molecule) and "M  END"; and the preparation the MDL and
// SD formats of the molecule streams run before it.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLWRITE_H
#define QZ_CHEM_FORMATS_MDL_QZMDLWRITE_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
class qzmolostream;

// The block goes to the stream in one piece; false when the stream did not take it (closed stream,
// full disk), so that a cut record is never reported as written. flags are QZOFlavor::MDL bits.
bool QZWriteMDL(qzmolostream& oms, const QZMolBase& mol, uint32_t flags);

// More than 999 atoms or bonds, a map index or coordinate that does not fit its V2000 column, or
// MDL stereo groups that the V2000 chiral flag cannot express.
bool QZMDLNeedsV3000(const QZMolBase& mol);

// The MDL and SD write path of the molecule streams: aromatic flags cleared, parities derived
// (QZOFlavor::MDL::SetParities; the atoms and the molecule that had no parity datum before have
// none afterwards) or cleared (ClearParities), small-ring bond stereo cleared, a 2D drawing made
// for a molecule without usable coordinates and wedge and hash marks chosen for it, or those of a
// 2D molecule chosen afresh when they do not show its atom stereo (Depict2D; ClearMisleading
// clears stereo the drawing cannot show), then QZWriteMDL with the writer's bits of the flavor.
// The SD data items and "$$$$" follow in the SD row (qzmdlformat.cpp).
bool QZPrepareAndWriteMDL(qzmolostream& oms, QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
