// The format readers and writers that the read and write dispatch call, one of each per format id.
// A format's own issue brings its reader and writer and enters them in the built-in table
// (qzformathandlers.cpp); the dispatch around them (after-read perception, preparation before
// writing, records, conformers, result codes) stays the same for every format.
#ifndef QZ_CHEM_FORMATS_DISPATCH_QZFORMATHANDLERS_H
#define QZ_CHEM_FORMATS_DISPATCH_QZFORMATHANDLERS_H

#include <cstdint>  // for uint32_t

#include "chem/formats/dispatch/qzrecordahead.h"  // for QZChem::QZRecordAheadTest

namespace QZChem {

class QZMolBase;
class qzmolistream;
class qzmolostream;

// One record of the stream into mol, with the format's flavor word; false when no molecule came.
using QZFormatReader = bool (*)(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);
// One record of mol, prepared by the dispatch, with the format's flavor word; false on failure.
using QZFormatWriter = bool (*)(qzmolostream& oms, QZMolBase& mol, uint32_t flavor);

// Null for a format that has no reader (writer) in this build; the dispatch then refuses it.
QZFormatReader QZGetFormatReader(uint32_t format);
QZFormatWriter QZGetFormatWriter(uint32_t format);
// How the format's records begin, for the read loop; QZTextAhead for formats without a test of
// their own and for ids of QZFormat::MAXFORMAT or more.
QZRecordAheadTest QZGetRecordAheadTest(uint32_t format);

// Puts another reader (writer) in a format's place and returns the one it had, so that a caller can
// put it back; null leaves the format without one. Ids of QZFormat::MAXFORMAT or more change
// nothing and give null. The table is shared by the whole process: change it only while no
// molecule stream reads or writes.
QZFormatReader QZSetFormatReader(uint32_t format, QZFormatReader reader);
QZFormatWriter QZSetFormatWriter(uint32_t format, QZFormatWriter writer);

}  // namespace QZChem

#endif
