// What the start of a record looks like in each format: the tests that the read loop asks before
// each read, so that a reader that returns false is known to have failed on a record (reported and
// counted) rather than to have met the end of the input.
#ifndef QZ_CHEM_FORMATS_DISPATCH_QZRECORDAHEAD_H
#define QZ_CHEM_FORMATS_DISPATCH_QZRECORDAHEAD_H

namespace QZChem {

class qzmolistream;

// Each test looks at the unread bytes in the byte stream's buffer, which it loads when it is used
// up, and consumes nothing.
using QZRecordAheadTest = bool (*)(qzmolistream& ims);

// Text other than blank space (qzmolistream::HasTextAhead): the MDL formats and the default.
bool QZTextAhead(qzmolistream& ims);
// Any byte: the binary formats, whose readers meet their end without consuming anything.
bool QZBytesAhead(qzmolistream& ims);
// A line that the SMILES reader parses: neither empty nor starting with '#', blank, TAB or NUL
// (such lines hold no record, so one at the very end is no failure).
bool QZSmilesLineAhead(qzmolistream& ims);
// A row after the header: at the start of the input, with the header flavor, the first line is the
// column names, and a table of those alone holds no record.
bool QZCSVRowAhead(qzmolistream& ims);
// Text other than white space, commas, closing brackets and empty arrays "[]", which surround
// or separate the objects; an opening bracket that does not close at once ("[", "[[") begins a
// record that will fail.
bool QZJSONObjectAhead(qzmolistream& ims);
// False: the PDB reader reads on past records without atoms and returns false when no atom came
// (a header without coordinates, the CONECT, MASTER and END records after the last model). That
// is the end of the molecules, not a failed record; a file with no atom at all is reported when
// the input ends (qzmolistream::ReportEndOfInput).
bool QZNoRecordWithoutAtoms(qzmolistream& ims);

}  // namespace QZChem

#endif
