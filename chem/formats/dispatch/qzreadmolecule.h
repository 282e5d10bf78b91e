// Reading molecules from a molecule stream: the record loop that skips empty molecules and counts
// failing records, the multi-conformer read that joins records into conformers under the stream's
// conformer test, and the dispatch of one record to its format's reader and after-read perception.
// What differs between formats is their row's (chem/io/qzformatrow.h).
#ifndef QZ_CHEM_FORMATS_DISPATCH_QZREADMOLECULE_H
#define QZ_CHEM_FORMATS_DISPATCH_QZREADMOLECULE_H

namespace QZChem {

class QZMCMolBase;
class QZMolBase;
class qzmolistream;

// The next non-empty molecule (empty ones too when the stream's flavor word has the row's
// keep-empty bit: MDL, SD and RD input with QZIFlavor::MDL::KeepEmpty), with the aromaticity of the
// flavor (not for formats whose records carry theirs, the binary ones, nor for a word with the
// row's no-perception bit: MDL input with QZIFlavor::MDL::NoPerception). A failing record, the last
// one of the input too, is reported with "Error reading molecule ..." and counted, and reading goes
// on; text that begins no record (the row's record test) is no failure at the end of the input.
// False at the end of the input, with mol cleared, after the stream's end-of-input report
// (qzmolistream::ReportEndOfInput). A record queued on the stream is delivered first, as it is.
bool QZReadMoleculeLoop(qzmolistream& ims, QZMolBase& mol);

// The next multi-conformer molecule; mol is cleared first. How records make one is the row's
// QZConformerReading: formats that join records do so while the stream's conformer test says a
// record is a conformer of mol, and queue the first record that is not.
bool QZReadMolecule(qzmolistream& ims, QZMCMolBase& mol);

// The next record as a molecule of one conformer.
bool QZReadSingleConfMolecule(qzmolistream& ims, QZMCMolBase& mol);

// One record through the format's reader, then the perception its flavor word asks for; no
// skipping, no counting.
bool QZReadMoleculeByFormat(qzmolistream& ims, QZMolBase& mol);

// "QZConfTitle": the tag of a conformer's own title.
const char* QZConfTitleTagName();

}  // namespace QZChem

#endif
