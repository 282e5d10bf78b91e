// The row of a molecule file format: everything the molecule streams, the record tokenizers and the
// read and write dispatch do differently for it. Each format folder defines the rows of its formats
// and registers them while the library loads; the format table (qzformat.cpp) names the row of each
// format id, so that one row may serve several ids (the SMILES forms).
#ifndef QZ_CHEM_IO_QZFORMATROW_H
#define QZ_CHEM_IO_QZFORMATROW_H

#include <cstdint>  // for uint8_t, uint32_t
#include <memory>   // for std::unique_ptr

#include "chem/io/qzformat.h"       // for QZChem::QZFlavor
#include "chem/io/qzwriteresult.h"  // for QZChem::QZWriteResult

namespace QZChem {

class QZMCMolBase;
class QZMolBase;
class QZTokenizerBase;
class qzmolistream;
class qzmolostream;

// One record of the stream into mol (cleared), with the format's flavor word; false when no
// molecule came.
using QZFormatReader = bool (*)(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);
// One record of mol, prepared for the format, with the flavor word the preparation gave; false on
// failure.
using QZFormatWriter = bool (*)(qzmolostream& oms, QZMolBase& mol, uint32_t flavor);
// Whether the unread bytes begin a record, so that a reader's false counts as a failed record
// rather than as the end of the input. Looks at the byte stream's buffer (loading it when it is
// used up) and consumes nothing.
using QZRecordAheadTest = bool (*)(qzmolistream& ims);
// A new tokenizer of the format; flags go to the tokenizers that take them (PDB).
using QZTokenizerMaker = std::unique_ptr<QZTokenizerBase> (*)(uint32_t flags);

// How a multi-conformer read (QZReadMolecule) makes one molecule of the format's records.
enum class QZConformerReading : uint8_t {
  Refused,        // the format gives no multi-conformer molecules
  OneRecord,      // each record is a molecule of one conformer
  JoinWhenAsked,  // records join while the stream's conformer test joins records and accepts them
  AlwaysJoin,     // the reader queues the further models of a record; they become its conformers
  WholeRecords,   // each record holds a whole multi-conformer molecule (readWhole)
  // A record holds a whole multi-conformer molecule when nextIsWhole says so (readWhole), else it
  // is read as JoinWhenAsked; records a single read queued are conformers of one record and join.
  WholeOrSingleRecords,
};

// How a multi-conformer write (QZWriteMolecule) maps a molecule to records.
enum class QZConformerWriting : uint8_t {
  ActiveConformer,          // one record (one line) of the active conformer
  EachConformer,            // one record per conformer
  EachConformerWithSDData,  // one record per conformer, with the molecule's SD data and its own
  WholeMolecule,            // one record of the molecule with all its conformers
};

// A row is constant data: every field has a default, and a row is written as
//   constexpr QZFormatRow kRow = [] { QZFormatRow row; row.name = "..."; ...; return row; }();
// so that it exists before any static initialiser runs.
struct QZFormatRow {
  // The name the format table gives the row.
  const char* name = nullptr;

  // Flavor words. acceptsInput sees an input word's format bits (bits 0-13), acceptsOutput an
  // output word without QZFlavor::PerceiveRings (model bits and bits above them stay in it); the
  // common aromaticity bits are checked by the format table. Null refuses every word.
  bool (*acceptsInput)(uint32_t formatBits) = nullptr;
  bool (*acceptsOutput)(uint32_t flavor) = nullptr;
  // The words a stream starts with for a readable and a writable format (QZGetDefaultFlavor,
  // QZGetDefaultOFlavor), named by the format's own bits.
  uint32_t defaultInput = 0;
  uint32_t defaultOutput = 0;

  // Reading. Null read: the format cannot be read in this build.
  QZFormatReader read = nullptr;
  // Null: text other than blank space begins a record.
  QZRecordAheadTest recordAhead = nullptr;
  // The structure perception after a successful read (also after a failed one with
  // perceiveFailedReads), before the aromaticity step of the read loop. flavor is the stream's word
  // for the format the read began with; a reader may have moved the stream to another format since.
  void (*perceive)(const qzmolistream& ims, QZMolBase& mol, uint32_t flavor) = nullptr;
  bool perceiveFailedReads = false;
  // False for records that carry the aromaticity they were written with.
  bool aromaticityAfterRead = true;
  // The input flavor bit of a read without perception, after which the read loop leaves out its
  // aromaticity step as well; 0: none.
  uint32_t noPerceptionFlavor = 0;
  // The input flavor bit that makes the read loop deliver molecules without atoms; 0: never.
  uint32_t keepEmptyFlavor = 0;
  QZConformerReading conformerReading = QZConformerReading::JoinWhenAsked;
  // The read of a record that holds a whole multi-conformer molecule, and whether the next record
  // is one, for the conformer readings that have them.
  bool (*readWhole)(qzmolistream& ims, QZMCMolBase& mol) = nullptr;
  bool (*nextIsWhole)(qzmolistream& ims) = nullptr;
  // Null: the format has no tokenizer.
  QZTokenizerMaker tokenizer = nullptr;

  // Writing. The preparation runs before the writer and gives the flavor word the writer gets;
  // null leaves the molecule as it is and the word unchanged. Null write: the format cannot be
  // written in this build. endRecord follows a successful write (the SD data and "$$$$").
  uint32_t (*prepare)(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) = nullptr;
  QZFormatWriter write = nullptr;
  void (*endRecord)(qzmolostream& oms, const QZMolBase& mol) = nullptr;
  QZConformerWriting conformerWriting = QZConformerWriting::EachConformer;
  // The flavor word the conformers of mol are written with, when it differs from the stream's
  // (for that write only); null: the stream's.
  uint32_t (*conformerFlavor)(const QZMCMolBase& mol, uint32_t flavor) = nullptr;
  // A molecule of more atoms than the format's fixed-width numbers hold is refused before
  // anything is written, with the result tooManyAtoms; 0: no limit.
  uint32_t atomLimit = 0;
  uint32_t tooManyAtoms = QZWriteResult::WriteFailed;
  // The output cannot hold two bonds between one pair of atoms: a molecule with such a pair is
  // refused before anything is written, with the writer's failure result.
  bool refusesRepeatedBonds = false;
  // The highest bond order the output holds: a molecule with a bond of a higher order is refused
  // before anything is written, with the writer's failure result; 0: every order.
  uint32_t largestBondOrder = 0;
  // The output keeps a reaction's roles (reactants, agents, products); a reaction written in a
  // format that does not is written as one molecule of all its parts, with a warning.
  bool holdsReactions = false;
  // The output gives every atom a position: a molecule without coordinates (atoms all on one
  // point) is written with a warning that the positions are not a geometry.
  bool placesAtoms = false;
  // The result of a writer that fails.
  uint32_t writerFailed = QZWriteResult::WriteFailed;
};

// Rules for acceptsInput and acceptsOutput.
inline bool QZAcceptsAnyFlavor(uint32_t) { return true; }
// The word's format bits (bits 0-13) are among Bits; the bits above them are not looked at.
template <uint32_t Bits>
bool QZAcceptsFormatBits(uint32_t flavor) {
  return (flavor & QZFlavor::FormatBits & ~Bits) == 0;
}
// Every bit of the word is among Bits: no aromaticity model bit either.
template <uint32_t Bits>
bool QZAcceptsOnlyBits(uint32_t flavor) {
  return (flavor & ~Bits) == 0;
}

// Enters row for every format id the format table names it for, replacing a row registered before
// under that name; returns true, for use as a static initialiser. The row must live as long as the
// process.
bool QZRegisterFormatRow(const QZFormatRow& row);
// The row of a format id; null when none is registered for it (ids 0 and QZFormat::MAXFORMAT or
// more always).
const QZFormatRow* QZGetFormatRow(uint32_t format);

}  // namespace QZChem

#endif
