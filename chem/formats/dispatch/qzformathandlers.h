// The format readers and writers that the read and write dispatch call, one of each per format id:
// those of the format rows (chem/io/qzformatrow.h), unless a caller has put others in their place.
#ifndef QZ_CHEM_FORMATS_DISPATCH_QZFORMATHANDLERS_H
#define QZ_CHEM_FORMATS_DISPATCH_QZFORMATHANDLERS_H

#include <cstdint>  // for uint32_t

#include "chem/io/qzformatrow.h"  // for QZChem::QZFormatReader, QZFormatWriter

namespace QZChem {

// Null for a format that has no reader (writer) in this build; the dispatch then refuses it.
QZFormatReader QZGetFormatReader(uint32_t format);
QZFormatWriter QZGetFormatWriter(uint32_t format);

// Puts another reader (writer) in a format's place and returns the one it had, so that a caller can
// put it back; null leaves the format without one. The rest of the format's row stays (perception,
// preparation, records and conformers), so a stand-in is read and written as the format is. Ids of
// QZFormat::MAXFORMAT or more change nothing and give null. The replacements are shared by the
// whole process: change them only while no molecule stream reads or writes.
QZFormatReader QZSetFormatReader(uint32_t format, QZFormatReader reader);
QZFormatWriter QZSetFormatWriter(uint32_t format, QZFormatWriter writer);

}  // namespace QZChem

#endif
