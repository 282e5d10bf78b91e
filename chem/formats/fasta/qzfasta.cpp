#include "chem/formats/fasta/qzfasta.h"

#include <cstdint>  // for uint32_t, UINT32_MAX
#include <cstring>  // for std::strncmp, std::strlen
#include <string>   // for std::string
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/formats/fasta/qzcustomresidue.h"       // for QZChem::QZGetCustomResidueRegistry
#include "chem/formats/fasta/qzsmilesresidue.h"       // for QZChem::QZAttachSmilesResidue
#include "chem/formats/qzrangechecktext.h"            // for QZSystem::QZRangeCheckTooLargeText
#include "chem/io/qzmolstream.h"                      // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZResidue, ...
#include "chem/perception/residue/qzresidueaccess.h"  // for QZChem::QZBuildResidueFromTemplate
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex, ...
#include "chem/smiles/qzsmilesparse.h"                // for QZChem::QZParseSmiles
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZPlatform::qzendl;
using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

// The header line is read with at most 80 characters, the rest of a longer one skipped.
constexpr size_t kHeaderBuffer = 81;
constexpr size_t kLettersPerLine = 72;

// The residue index of a one-letter code of the reader (either case); 0 for none (J, O and U
// among them).
uint32_t ResidueIndexOfLetter(int c) {
  constexpr char kLetters[] = "ARNDCQEGHILKMFPSTWYVXBZ";  // indices 1 to 23
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  for (uint32_t i = 0; kLetters[i] != '\0'; ++i) {
    if (kLetters[i] == c) return i + 1;
  }
  return 0;
}

// The letter the writer gives a residue index; '\0' for none. The protonation and bonding states
// of an amino acid (CYX, HID, ASH, ...) are that amino acid. Nucleic-acid chains, RNA (A, C, G,
// U) and DNA (DA, DC, DG, DT, DU), are written in the nucleotide letters; inosine has none.
char LetterOfResidueIndex(uint32_t index) {
  constexpr char kLetters[] = "ARNDCQEGHILKMFPSTWYVXBZ";
  struct Variant {
    uint32_t index;
    char letter;
  };
  constexpr Variant kVariants[] = {{24, 'D'}, {25, 'C'}, {26, 'C'}, {27, 'C'}, {28, 'E'},
                                   {29, 'H'}, {30, 'H'}, {31, 'H'}, {32, 'K'}, {33, 'Y'},
                                   {35, 'A'}, {36, 'C'}, {37, 'G'}, {39, 'T'}, {40, 'U'},
                                   {41, 'A'}, {42, 'C'}, {43, 'G'}, {45, 'T'}, {46, 'U'}};
  if (index >= 1 && index <= 23) return kLetters[index - 1];
  for (const Variant& variant : kVariants) {
    if (index == variant.index) return variant.letter;
  }
  return '\0';
}

// The field up to the ']' that closes the '[' just taken, nested pairs included; the closing
// ']' is taken and dropped, and the end of the input ends the field too.
std::string BracketField(qzmolistream& ims) {
  std::string field;
  int depth = 1;
  for (int c = ims.ReadChar(); c >= 0; c = ims.ReadChar()) {
    if (c == '[') ++depth;
    if (c == ']' && --depth == 0) break;
    field += static_cast<char>(c);
  }
  return field;
}

// The carboxylate of a chain end: an oxygen " OXT" in the residue of the carbonyl carbon.
void AddTerminalOxygen(QZMolBase& mol, QZAtomBase* carbon, int serial) {
  QZResidue residue = QZGetAtomResidue(*carbon);
  QZAtomBase* oxygen = mol.NewAtom(8u);
  oxygen->SetFormalCharge(-1);
  oxygen->SetName(QZAtomCodeToName(QZAtomCode::OXT));
  residue.SerialNumber = serial;
  QZSetAtomResidue(*oxygen, residue);
  mol.NewBond(carbon, oxygen, 1);
}

// The residue of a bracketed field: a registered custom residue, continuing the chain, or (when
// allowed) a SMILES residue, after which the next letter starts a new chain. attachment is the
// previous residue's carbonyl carbon on entry and the atom the next residue bonds to on return.
bool AddBracketedResidue(QZMolBase& mol, const std::string& field, bool allowSmiles,
                         QZResidue& residue, int& serial, QZAtomBase*& attachment) {
  const auto& registry = QZGetCustomResidueRegistry();
  const auto entry = registry.find(field);
  if (entry != registry.end()) {
    residue.Name = field;
    attachment = entry->second.AddTo(mol, attachment, residue, serial);
    return true;
  }
  if (!allowSmiles) {
    QZErrorHandler::Warning("Unable to find custom residue: %s", field.c_str());
    return false;
  }
  QZGraphMolecule residueMol;
  QZSmilesParseOptions options;
  options.quiet = 1;
  if (!QZParseSmiles(residueMol, field, options)) {
    QZErrorHandler::Warning("Unable to interpret FASTA field as SMILES: %s", field.c_str());
    return false;
  }
  residue.Name = field;
  const uint32_t bondsBefore = attachment ? attachment->GetExplicitDegree() : 0;
  if (!QZAttachSmilesResidue(mol, residueMol, residue, serial)) return false;
  // The chain before ends here; unless the SMILES residue bonded to its carbonyl carbon, that
  // carbon gets its carboxylate as at the end of the record, rather than being left a radical.
  if (attachment && attachment->GetExplicitDegree() == bondsBefore) {
    AddTerminalOxygen(mol, attachment, serial++);
  }
  attachment = nullptr;
  return true;
}

// A residue of the sequence as scanned: the template of a letter, or a bracketed field.
constexpr uint32_t kBracketed = UINT32_MAX;
struct SequenceResidue {
  uint32_t templateIndex;
  std::string field;  // with kBracketed only
};

struct Sequence {
  std::vector<SequenceResidue> residues;
  bool tooLong = false;  // more than QZFASTAMaxResidues; residues then holds the first ones
  int refused = -1;      // the character (0-255) that is no residue, or -1
};

// Takes the rest of the record: everything up to the next '>' or the end of the input.
void SkipRestOfRecord(qzmolistream& ims) {
  for (int c = ims.PeekChar(); c >= 0 && c != '>'; c = ims.PeekChar()) ims.ReadChar();
}

// The residues of the record's sequence, up to the next '>' or the end of the input. Scanning
// first lets an oversized record be refused before a single atom is built. The record is taken
// whole, also after a character that is no residue, so that the next read starts at a header.
Sequence ScanSequence(qzmolistream& ims, bool allowBrackets) {
  Sequence sequence;
  size_t count = 0;
  for (int c = ims.PeekChar(); c >= 0 && c != '>'; c = ims.PeekChar()) {
    ims.ReadChar();
    if (c == '\n' || c == '\r') continue;
    const uint32_t index = ResidueIndexOfLetter(c);
    const bool bracketed = index == 0 && c == '[' && allowBrackets;
    if (index == 0 && !bracketed) {
      sequence.refused = c;
      break;
    }
    std::string field = bracketed ? BracketField(ims) : std::string();
    if (++count > QZFASTAMaxResidues) {
      sequence.tooLong = true;
      break;
    }
    sequence.residues.push_back({bracketed ? kBracketed : index - 1, std::move(field)});
  }
  SkipRestOfRecord(ims);
  return sequence;
}

// The letter of the atom's residue; '\0' for an atom without residue data or a residue without a
// letter.
char LetterOfAtomResidue(const QZAtomBase& atom) {
  if (!QZAtomHasResidueData(atom)) return '\0';
  return LetterOfResidueIndex(QZResidueNameToIndex(QZGetAtomResidue(atom).Name));
}

// Checked before writing, so that a molecule whose sequence would be empty leaves no header.
bool HasResidueWithLetter(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (LetterOfAtomResidue(**atom) != '\0') return true;
  }
  QZErrorHandler::Warning(
      "Molecule \"%s\" has no residue with a one-letter code; FASTA cannot "
      "write it",
      mol.GetTitle());
  return false;
}

// One position of a sequence: alternative residues at one place (microheterogeneity, or a
// perceived fragment numbered as the residue it hangs on) are one letter, the first one's.
bool SamePosition(const QZResidue& a, const QZResidue& b) {
  return a.ModelNumber == b.ModelNumber && a.ChainId == b.ChainId &&
         a.ResidueNumber == b.ResidueNumber && a.InsertCode == b.InsertCode;
}

void WriteHeader(qzmolostream& oms, const QZResidue& residue, const char* prefix,
                 const char* title) {
  oms << ">" << prefix;
  if (residue.ChainId != " ") oms << residue.ChainId;
  if (title[0] != '\0') oms << " " << title;
  oms << qzendl;
}

}  // namespace

bool QZReadFASTA(qzmolistream& ims, QZMolBase& mol, bool allowCustomResidues,
                 bool allowSmilesResidues) {
  char header[kHeaderBuffer];
  if (!ims.GetStream().GetLineBuffer(header, sizeof header) || header[0] != '>') return false;
  std::string title(header + (std::strncmp(header + 1, "Id", 2) == 0 ? 3 : 1));
  const size_t first = title.find_first_not_of(' ');
  if (first != std::string::npos) {
    mol.SetTitle(title.substr(first, title.find_last_not_of(' ') - first + 1));
  }

  const Sequence sequence = ScanSequence(ims, allowCustomResidues || allowSmilesResidues);
  if (sequence.tooLong) {
    QZErrorHandler::Warning("FASTA record \"%s\" has more than %zu residues; it is refused",
                            mol.GetTitle(), QZFASTAMaxResidues);
    return false;
  }
  if (sequence.residues.empty() && sequence.refused < 0) {
    QZErrorHandler::Warning("FASTA record \"%s\" has no sequence; it is passed over",
                            mol.GetTitle());
    return true;
  }

  QZResidue residue;
  residue.BFactor = 0.0f;
  residue.FragmentNumber = 1;
  int number = 0;
  int serial = 1;
  QZAtomBase* attachment = nullptr;
  for (const SequenceResidue& entry : sequence.residues) {
    residue.ResidueNumber = ++number;
    if (entry.templateIndex == kBracketed) {
      if (!AddBracketedResidue(mol, entry.field, allowSmilesResidues, residue, serial,
                               attachment)) {
        return false;
      }
      continue;
    }
    residue.Name = QZResidueIndexToName(entry.templateIndex + 1);
    attachment = QZBuildResidueFromTemplate(mol, attachment, entry.templateIndex, residue, serial,
                                            true, false);
  }
  if (sequence.refused >= 128) {
    QZErrorHandler::Warning("Unable to read FASTA character because of %s ",
                            QZSystem::QZRangeCheckTooLargeText(sequence.refused, 127).c_str());
    return false;
  }
  if (sequence.refused >= 0) {
    QZErrorHandler::Warning("Unknown character encountered in FASTA reader: '%c'",
                            sequence.refused);
    return false;
  }
  if (attachment) AddTerminalOxygen(mol, attachment, serial);
  return true;
}

bool QZWriteFASTA(qzmolostream& oms, const QZMolBase& mol, const char* prefix) {
  if (!HasResidueWithLetter(mol)) return false;
  const QZResidue* last = nullptr;
  QZResidue written;
  size_t onLine = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom)) continue;
    const QZResidue& residue = QZGetAtomResidue(**atom);
    if (last && SamePosition(residue, *last)) continue;
    const char letter = LetterOfAtomResidue(**atom);
    if (letter == '\0') continue;
    if (!last || residue.ModelNumber != last->ModelNumber || residue.ChainId != last->ChainId) {
      if (onLine > 0) oms << qzendl;
      onLine = 0;
      WriteHeader(oms, residue, prefix, mol.GetTitle());
    }
    written = residue;
    last = &written;
    oms << letter;
    if (++onLine == kLettersPerLine) {
      oms << qzendl;
      onLine = 0;
    }
  }
  if (onLine > 0) oms << qzendl;
  return true;
}

}  // namespace QZChem
