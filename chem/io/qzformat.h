// The molecule file formats: their ids, display names and extensions, which can be read and
// written, the default flavor words of input and output streams and whether a flavor word is
// acceptable, and the file-name helpers that molecule streams open names with. What each format
// does with its flavor word is its row's (chem/io/qzformatrow.h).
#ifndef QZ_CHEM_IO_QZFORMAT_H
#define QZ_CHEM_IO_QZFORMAT_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZFormat {
constexpr uint32_t UNDEFINED = 0;
constexpr uint32_t SMI = 1;
constexpr uint32_t MDL = 2;
constexpr uint32_t PDB = 3;
constexpr uint32_t MOL2 = 4;
constexpr uint32_t USM = 5;
constexpr uint32_t ISM = 6;
constexpr uint32_t MOL2H = 7;
constexpr uint32_t SDF = 8;
constexpr uint32_t CAN = 9;
constexpr uint32_t MF = 10;
constexpr uint32_t XYZ = 11;
constexpr uint32_t FASTA = 12;
constexpr uint32_t MOPAC = 13;
constexpr uint32_t QZB = 14;
constexpr uint32_t MMOD = 15;
constexpr uint32_t SLN = 16;
constexpr uint32_t RDF = 17;
constexpr uint32_t CDX = 18;
constexpr uint32_t SKC = 19;
constexpr uint32_t INCHI = 20;
constexpr uint32_t INCHIKEY = 21;
constexpr uint32_t CSV = 22;
constexpr uint32_t JSON = 23;
constexpr uint32_t CIF = 24;
constexpr uint32_t QZZ = 25;
constexpr uint32_t MMCIF = 26;
constexpr uint32_t CXSMILES = 27;
constexpr uint32_t MAXFORMAT = 28;
}  // namespace QZFormat

// The bits of a flavor word that every format shares. Bits 0-13 belong to the format.
namespace QZFlavor {
constexpr uint32_t FormatBits = 0x3FFF;
// Rings are perceived before the aromaticity step that follows a read or precedes a write.
constexpr uint32_t PerceiveRings = 0x4000;
constexpr uint32_t AromaticMDL = 0x8000;       // model 5
constexpr uint32_t AromaticMMFF = 0x10000;     // model 4, ring-size limit 6, repeated exclusion
constexpr uint32_t AromaticTripos = 0x20000;   // model 3
constexpr uint32_t AromaticQuorvane = 0x40000;  // model 2
constexpr uint32_t AromaticDaylight = 0x80000;  // model 1
constexpr uint32_t AromaticModelBits = 0xF8000;
}  // namespace QZFlavor

// The display name; any other id warns "Stream format tag out of range %d" and gives "".
const char* QZGetFormatName(uint32_t format);
// Lower-cased and cut at its first '.', then matched whole; "pdb" followed only by digits is PDB.
// Null and unknown extensions give 0.
uint32_t QZGetFormatFromExtension(const char* extension);
// The text after the last '.', where a final ".gz" (any case) does not count as one and a '/' or
// '\' after a '.' discards it; null when there is none. a/b.sdf.gz gives "sdf.gz", a.gz null.
const char* QZGetFileExtension(const char* name);
// A '.' directly followed by its extension (".sdf", ".sdf.gz"): standard input or output in that
// format. False for null and "-".
bool QZIsBareExtension(const char* name);
// The name ends in ".gz", in any case.
bool QZIsGzipName(const char* name);

bool QZIsReadableFormat(uint32_t format);
bool QZIsWritableFormat(uint32_t format);
// The input stream's default flavor word of a readable format.
uint32_t QZGetDefaultFlavor(uint32_t format);
// The output stream's default flavor word of a writable format.
uint32_t QZGetDefaultOFlavor(uint32_t format);
// The common aromaticity bits, then the rule of the format's row; false for a format without a row.
bool QZIsValidIFlavor(uint32_t format, uint32_t flavor);
bool QZIsValidOFlavor(uint32_t format, uint32_t flavor);
// The name of the row that serves the format (chem/io/qzformatrow.h); null for formats without
// one and for ids of QZFormat::MAXFORMAT or more.
const char* QZGetFormatRowName(uint32_t format);

}  // namespace QZChem

#endif
