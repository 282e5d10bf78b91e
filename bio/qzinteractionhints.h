// Protein-ligand interaction hint types: hydrogen bonds, salt bridges, halogen bonds, chelation,
// cation-pi and stacking contacts. A hint type has a kind (partners, direction, intra- or
// intermolecular), a generic-data tag named after it ("bio:active-site:hbond:ligand2protein"), and
// a test of whether two interaction fragments can form a hint of that kind. The six collections
// hold one hint per listed kind; one of each is built while the library loads, which registers
// every hint name as a tag.
#ifndef QZ_BIO_QZINTERACTIONHINTS_H
#define QZ_BIO_QZINTERACTIONHINTS_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <utility>  // for std::move
#include <vector>   // for std::vector

namespace QZChem {
class QZAtomBase;
class QZMolBase;
}  // namespace QZChem

namespace QZBio {

// The atoms of one side of an interaction and the molecule they belong to; both are only
// compared.
class QZInteractionFragment {
 public:
  QZInteractionFragment(std::vector<const QZChem::QZAtomBase*> atoms,
                        const QZChem::QZMolBase* owner)
      : atoms_(std::move(atoms)), owner_(owner) {}
  const std::vector<const QZChem::QZAtomBase*>& GetAtoms() const { return atoms_; }
  const QZChem::QZMolBase* GetOwner() const { return owner_; }

 private:
  std::vector<const QZChem::QZAtomBase*> atoms_;
  const QZChem::QZMolBase* owner_;
};

// What distinguishes the six hint classes: the name prefix, the kind texts, the atoms each
// fragment needs and the kinds whose partners belong to one molecule.
struct QZInteractionHintRules;

class QZInteractionHintTypeBase {
 public:
  virtual ~QZInteractionHintTypeBase() = default;
  // A new hint of the same class, kind and charge; the caller owns it.
  virtual QZInteractionHintTypeBase* CreateCopy() const = 0;
  // False for a missing fragment or one of the wrong size; then true when both owners exist and
  // are the same molecule for an intramolecular kind, different molecules for any other.
  bool IsValid(const QZInteractionFragment* first, const QZInteractionFragment* second) const;

  uint32_t GetKind() const { return kind_; }
  const std::string& GetName() const { return name_; }
  // The tag id of the name.
  uint32_t GetTag() const { return tag_; }

 protected:
  // name is the prefix and the kind's text, plus suffix.
  QZInteractionHintTypeBase(const QZInteractionHintRules& rules, uint32_t kind,
                            const char* suffix = "");

 private:
  const QZInteractionHintRules& rules_;
  uint32_t kind_;
  std::string name_;
  uint32_t tag_;
};

// Kind 9999 of every class is "res2res"; a kind without a text of its own is "unknown" (the
// halogen bond's "-unknown").
class QZCationPiInteractionHint final : public QZInteractionHintTypeBase {
 public:
  explicit QZCationPiInteractionHint(uint32_t kind);
  QZCationPiInteractionHint* CreateCopy() const override;
};

class QZChelatorInteractionHint final : public QZInteractionHintTypeBase {
 public:
  explicit QZChelatorInteractionHint(uint32_t kind);
  QZChelatorInteractionHint* CreateCopy() const override;
};

class QZHalogenBondInteractionHint final : public QZInteractionHintTypeBase {
 public:
  explicit QZHalogenBondInteractionHint(uint32_t kind);
  QZHalogenBondInteractionHint* CreateCopy() const override;
};

// Kind 5 (Clash) is deprecated: the first construction in the process warns.
class QZHBondInteractionHint final : public QZInteractionHintTypeBase {
 public:
  // A charged hint's name ends in "-charged".
  QZHBondInteractionHint(uint32_t kind, bool charged);
  QZHBondInteractionHint* CreateCopy() const override;
  bool IsCharged() const { return charged_; }

 private:
  bool charged_;
};

// Kinds 4 and 5 (UnpairedLigand, UnpairedProtein) are deprecated: the first construction of each
// in the process warns.
class QZSaltBridgeInteractionHint final : public QZInteractionHintTypeBase {
 public:
  explicit QZSaltBridgeInteractionHint(uint32_t kind);
  QZSaltBridgeInteractionHint* CreateCopy() const override;
};

class QZStackingInteractionHint final : public QZInteractionHintTypeBase {
 public:
  explicit QZStackingInteractionHint(uint32_t kind);
  QZStackingInteractionHint* CreateCopy() const override;
};

// A collection: lists of owned hints.
class InteractionTypeBase {
 public:
  using HintList = std::vector<std::unique_ptr<QZInteractionHintTypeBase>>;
  virtual ~InteractionTypeBase() = default;
  const std::vector<HintList>& GetLists() const { return lists_; }

 protected:
  std::vector<HintList> lists_;
};

class CationPiInteractionTypes final : public InteractionTypeBase {
 public:
  CationPiInteractionTypes();
};
class ChelatorInteractionTypes final : public InteractionTypeBase {
 public:
  ChelatorInteractionTypes();
};
class HalogenBondInteractionTypes final : public InteractionTypeBase {
 public:
  HalogenBondInteractionTypes();
};
// Each kind twice: the plain hint, then the charged one.
class HBondInteractionTypes final : public InteractionTypeBase {
 public:
  HBondInteractionTypes();
};
class SaltBridgeInteractionTypes final : public InteractionTypeBase {
 public:
  SaltBridgeInteractionTypes();
};
class StackingInteractionTypes final : public InteractionTypeBase {
 public:
  StackingInteractionTypes();
};

}  // namespace QZBio

#endif
