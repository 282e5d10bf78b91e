// QZSmilesParser: the state of one SMILES parse (token scan, title and extension, structural
// checks, finishing stage), kept apart from the entry points that add the Kekule step.
#ifndef QZ_CHEM_SMILES_QZSMILESPARSER_H
#define QZ_CHEM_SMILES_QZSMILESPARSER_H

#include <array>          // for std::array
#include <cstddef>        // for size_t
#include <cstdint>        // for uint32_t
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::pair
#include <vector>         // for std::vector

#include "chem/smiles/qzsmilesparse.h"  // for QZChem::QZSmilesParseOptions

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// One parser serves one parse at a time; a second Parse on the same object starts from a clean
// state. The molecule is borrowed for the duration of Parse and modified in place.
class QZSmilesParser {
 public:
  // Ring numbers 0 to 99, written as one digit or as '%' and two digits.
  static constexpr uint32_t RingSlots = 100;
  // The reaction role of the atoms after the second '>'.
  static constexpr uint32_t ProductRole = 3;
  // Texts longer than this are not repeated in a warning.
  static constexpr size_t EchoLimit = 2048;

  explicit QZSmilesParser(const QZSmilesParseOptions& opts);
  virtual ~QZSmilesParser();
  QZSmilesParser(const QZSmilesParser&) = delete;
  QZSmilesParser& operator=(const QZSmilesParser&) = delete;

  // True when the text was read completely and consistently. Either way the atoms and bonds built
  // stay in mol and the finishing stage has run on them; bond orders are left to the caller.
  bool Parse(QZMolBase& mol, const char* text);
  // Writes the parse error report (unless quiet); message may be null. Always false.
  bool ReportError(const char* message);

 private:
  // Direction-list entry of a bond made by an attachment join, whose marks live in joins_.
  static constexpr int AttachmentJoinMarker = 99;
  // An end of an attachment join without a written direction mark.
  static constexpr int NoDirectionWritten = 10;

  // An '&' number still waiting for its partner.
  struct AttachmentPoint {
    QZAtomBase* atom;
    uint32_t number;
    uint32_t bondClass;  // 0: none written
    int direction;       // 0: none written, -1 '/', +1 '\'
  };
  // A bond made by closing an attachment point, with the direction mark written at each end.
  struct AttachmentJoin {
    QZBondBase* bond;
    uint32_t bondIdx;
    QZAtomBase* opening;
    int openingDirection;  // NoDirectionWritten when none
    QZAtomBase* closing;
    int closingDirection;  // NoDirectionWritten when none
  };

  void Reset();

  // Token scan (qzsmilesparser.cpp); false at the first character that cannot be read.
  bool Scan();
  bool ReadToken(char c);

  // Atom text (qzsmilesatomtext.cpp).
  bool ReadOrganicAtom(char c);
  bool ReadBracketAtom();
  bool ReadBracketProperties(QZAtomBase* atom, uint32_t& hCount, bool& hasHCount,
                             bool& hasChirality);
  bool ReadCharge(char sign, int& charge);
  bool ReadChirality(uint32_t& mark, bool& recorded);
  bool FinishBracketHydrogens(QZAtomBase* atom, uint32_t hCount, bool hasHCount, bool hasChirality);
  QZAtomBase* AddAtom(uint32_t atomicNumber, bool aromatic);

  // Bond text (qzsmilesbondtext.cpp).
  bool ReadBondSymbol(uint32_t bondClass);
  bool ReadDirection(char c);
  bool OpenBranch();
  bool CloseBranch();
  bool ReadDot();
  bool ReadReactionArrow();
  bool ReadRingNumber(char c, uint32_t& number);
  bool ReadRingClosure(char c);
  bool ReadAttachmentPoint();
  bool JoinAttachment(size_t record, uint32_t bondClass, int direction);
  bool ReadAnnotation();
  void RecordDirection(QZBondBase* bond, int direction);

  // Title and enhanced-stereo extension (qzsmilescxextension.cpp).
  bool ReadExtensionOrTitle();
  bool ReadExtension();
  // Sets the molecule title from the text at start, trimmed; an empty or null text changes nothing.
  void SetTitle(const char* start);
  // Deletes the new enhanced-stereo groups that hold an atom without tetrahedral stereo and
  // reports them.
  void CheckStereoGroups(bool scanned);

  // Structural checks and finishing stage (qzsmilesfinish.cpp).
  const char* CheckStructure();
  // scanned: whether the token scan (with title and extension) succeeded.
  void Finish(bool scanned);
  void AddAttachmentAtoms();
  void AssignReactionRoles();
  void FlagAromaticRingBonds();
  void AssignImplicitHydrogens();

  // Stereo (qzsmilesstereo.cpp).
  void ApplyTetrahedralStereo();
  // False when a double bond's marks contradict each other on one side.
  bool ApplyCisTrans();

  const QZSmilesParseOptions* options_;
  const char* pos_ = nullptr;
  const char* text_ = nullptr;
  bool reused_ = false;
  int pendingDirection_ = 0;   // 0 none, -1 '/', +1 '\'
  uint32_t pendingClass_ = 0;  // 0 none, else 1 to 5
  uint32_t baseAtomIdx_ = 0;   // atoms below it were in the molecule before the parse
  uint32_t baseGroupCount_ = 0;
  QZAtomBase* previous_ = nullptr;
  std::vector<QZAtomBase*> branches_;  // null entries: '(' written without a previous atom
  std::vector<AttachmentPoint> attachments_;
  std::array<QZBondBase*, RingSlots> ringBonds_{};
  uint32_t openRings_ = 0;
  std::vector<std::pair<QZAtomBase*, uint32_t>> stereoHydrogens_;  // atom, hydrogens made
  std::vector<std::pair<QZAtomBase*, uint32_t>> chiralities_;      // atom, tetrahedral value
  std::vector<std::pair<QZBondBase*, int>> directions_;
  std::unordered_map<uint32_t, AttachmentJoin> joins_;  // by bond index
  std::vector<QZAtomBase*> bracketAtoms_;
  bool reaction_ = false;
  uint32_t role_ = 0;  // 0 before any '>', then 2 agent, then 3 product
  bool unsupportedExtension_ = false;

  QZMolBase* mol_ = nullptr;
  const char* smilesEnd_ = nullptr;   // the blank that ended the SMILES, null at the end of text
  const char* titleStart_ = nullptr;  // null: no title
};

}  // namespace QZChem

#endif
