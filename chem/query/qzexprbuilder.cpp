// The expression builder: per atom a left-deep AND chain of the selected parts in a fixed order
// (element part first), per bond likewise; empty chains become the constant true.
#include "chem/query/qzexprbuilder.h"

#include <memory>   // for std::unique_ptr, std::make_unique
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"  // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"        // for QZChem::QZMakeAndExpr, QZChem::QZMakeOrExpr, ...
#include "chem/model/qzmoltags.h"     // for QZChem::QZStereo
#include "chem/model/qzqatom.h"       // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"       // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"    // for QZChem::QZQMolBase
#include "chem/query/qzexpratom.h"    // for the atom primitives
#include "chem/query/qzexprbond.h"    // for the bond and shared primitives
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qztags.h"        // for QZSystem::QZGetTag

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Query molecules reach the builder through the table that the model owns.
[[maybe_unused]] const bool builderRegistered =
    (QZRegisterExpressionBuilder(&QZBuildExpressions), true);

using Expr = std::unique_ptr<QZExprBase>;

constexpr auto Or = QZMakeOrExpr;
constexpr auto Not = QZMakeNotExpr;

Expr Element(uint32_t atomicNumber) {
  return std::make_unique<QZElementExpr>(static_cast<int>(atomicNumber));
}

Expr Order(int order) {
  return std::make_unique<QZBondOrderExpr>(order);
}

// A left-deep AND chain in the order of the Append calls; empty it stands for the constant true.
class Chain {
 public:
  // The first part becomes the tree itself and each later one goes to the right of what is there:
  // A, B, C give And(And(A, B), C). Callers test parts that may be null before appending them.
  void Append(Expr part) {
    tree_ = tree_ ? QZMakeAndExpr(std::move(tree_), std::move(part)) : std::move(part);
  }
  // Moves the tree out, so the chain is empty afterwards and a second call would give the constant
  // instead of the same tree.
  Expr Finish() { return tree_ ? std::move(tree_) : std::make_unique<QZConstExpr>(); }

 private:
  Expr tree_;
};

// Serves atom and bond options alike; the Opt alias in each function decides which set of names
// the bits are read with.
class Options {
 public:
  explicit Options(uint32_t bits) : bits_(bits) {}
  // True when at least one bit of the argument is set, so a combined set such as DefaultAtoms
  // would not be tested for all its bits.
  bool Has(uint32_t option) const { return (bits_ & option) != 0; }

 private:
  uint32_t bits_;
};

// Carbon neighbours and oxygen neighbours with exactly one connection (bonds plus implicit
// hydrogens); other neighbours are not counted.
struct CarbonylCounts {
  uint32_t carbons = 0;
  uint32_t singleConnectedOxygens = 0;
};

// Bond orders are not read. A hydroxyl oxygen has its bond plus a hydrogen, degree 2, and is left
// out, while a charged oxygen with a single bond and no hydrogen counts like a double-bonded one.
CarbonylCounts CountCarbonylNeighbours(const QZAtomBase& atom) {
  CarbonylCounts counts;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (nbr->GetAtomicNum() == QZAtomicNum::Carbon) ++counts.carbons;
    if (nbr->GetAtomicNum() == QZAtomicNum::Oxygen && nbr->GetDegree() == 1) {
      ++counts.singleConnectedOxygens;
    }
  }
  return counts;
}

bool IsKetoneCarbon(const QZAtomBase& atom) {
  const CarbonylCounts counts = CountCarbonylNeighbours(atom);
  // The carbonyl carbon of acetone has 2 and 1 and passes; an aldehyde or ester carbon has at most
  // one carbon neighbour and fails.
  return counts.carbons == 2 && counts.singleConnectedOxygens == 1;
}

bool IsSulfoneSulfur(const QZAtomBase& atom) {
  const CarbonylCounts counts = CountCarbonylNeighbours(atom);
  return counts.carbons == 2 && counts.singleConnectedOxygens == 2;
}

// The first equivalence that applies wins and the rest are not added. With EqKetoneSulfoneRoot and
// EqCAliphaticONS, the carbonyl carbon of acetone becomes Or(6, 16), but its methyl carbons become
// Or(Or(Or(6, 8), 7), 16).
Expr CarbonPart(const QZAtomBase& atom, const Options& o) {
  namespace Opt = QZAtomExprOption;
  Expr carbon = Element(6);
  if (o.Has(Opt::EqKetoneSulfoneRoot) && IsKetoneCarbon(atom)) {
    return Or(std::move(carbon), Element(16));
  }
  if (o.Has(Opt::EqCPSAcidRoot) && QZAtomIsAcidRoot(atom)) {
    return Or(Or(std::move(carbon), Element(15)), Element(16));
  }
  if (o.Has(Opt::EqCAliphaticONS) && !atom.IsAromatic()) {
    return Or(Or(Or(std::move(carbon), Element(8)), Element(7)), Element(16));
  }
  if (o.Has(Opt::EqCHalogen)) return Or(std::move(carbon), std::make_unique<QZHalogenExpr>());
  return carbon;
}

// Oxygen and nitrogen: the element itself, then the other of the two, then sulfur.
Expr OxygenOrNitrogenPart(uint32_t element, uint32_t partner, const Options& o) {
  namespace Opt = QZAtomExprOption;
  Expr part = Element(element);
  if (o.Has(Opt::EqONS)) return Or(Or(std::move(part), Element(partner)), Element(16));
  if (o.Has(Opt::EqON)) return Or(std::move(part), Element(partner));
  return part;
}

// Unlike for carbon, the equivalences pile up here; only the acid root and EqPS exclude each
// other, as the acid root set already holds phosphorus. The sulfur of dimethyl sulfone with EqPS,
// EqKetoneSulfoneRoot and EqONS becomes Or(Or(Or(Or(16, 15), 6), 7), 8).
Expr SulfurPart(const QZAtomBase& atom, const Options& o) {
  namespace Opt = QZAtomExprOption;
  Expr sulfur = Element(16);
  if (o.Has(Opt::EqCPSAcidRoot) && QZAtomIsAcidRoot(atom)) {
    sulfur = Or(Or(std::move(sulfur), Element(6)), Element(15));
  } else if (o.Has(Opt::EqPS)) {
    sulfur = Or(std::move(sulfur), Element(15));
  }
  if (o.Has(Opt::EqKetoneSulfoneRoot) && IsSulfoneSulfur(atom)) {
    sulfur = Or(std::move(sulfur), Element(6));
  }
  if (o.Has(Opt::EqONS)) sulfur = Or(Or(std::move(sulfur), Element(7)), Element(8));
  return sulfur;
}

Expr PhosphorusPart(const QZAtomBase& atom, const Options& o) {
  namespace Opt = QZAtomExprOption;
  Expr phosphorus = Element(15);
  if (o.Has(Opt::EqCPSAcidRoot) && QZAtomIsAcidRoot(atom)) {
    // The two alternatives are nested on the right here, Or(15, Or(6, 16)), unlike the left-deep
    // ORs for carbon and sulfur. Sulfur is already among them, so EqPS would add nothing.
    return Or(std::move(phosphorus), Or(Element(6), Element(16)));
  }
  if (o.Has(Opt::EqPS)) return Or(std::move(phosphorus), Element(16));
  return phosphorus;
}

// Null when the options leave the atom without an element test.
Expr ElementPart(const QZAtomBase& atom, const Options& o) {
  namespace Opt = QZAtomExprOption;
  // Comes before all other element options, so it overrides them. With DefaultAtoms and
  // EqAromatic, the uncharged nitrogen of pyridine keeps only its aromaticity test.
  if (atom.IsAromatic() ? o.Has(Opt::EqAromatic) : o.Has(Opt::EqNotAromatic)) return nullptr;
  // The class leaf replaces the exact element: with EqHalogen, chlorine gets the halogen leaf and
  // never reaches Element(17).
  if (o.Has(Opt::EqHalogen) && atom.IsHalogen()) return std::make_unique<QZHalogenExpr>();
  if (o.Has(Opt::EqMetal) && atom.IsMetal()) return std::make_unique<QZMetalExpr>();
  switch (const uint32_t atomicNumber = atom.GetAtomicNum()) {
    case 0:
      // An atom without an element puts no limit on the element. Unlike a null result, the
      // constant does take a place in the chain.
      return std::make_unique<QZConstExpr>();
    case 6:
      return CarbonPart(atom, o);
    case 7:
      return OxygenOrNitrogenPart(7, 8, o);
    case 8:
      return OxygenOrNitrogenPart(8, 7, o);
    case 15:
      return PhosphorusPart(atom, o);
    case 16:
      return SulfurPart(atom, o);
    default:
      return Element(atomicNumber);
  }
}

// The stereo value seen from all neighbours in neighbour order; null when none is specified.
Expr AtomStereoPart(const QZAtomBase& atom) {
  if (!atom.HasStereoSpecified(QZStereo::Tetrahedral)) return nullptr;
  // Handedness depends on the order in which the neighbours are listed, and swapping two of them
  // reverses it, so the list follows the atom's own iteration order.
  std::vector<QZAtomBase*> neighbours;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) neighbours.push_back(*nbr);
  const uint32_t stereo = atom.GetStereo(neighbours, QZStereo::Tetrahedral);
  // Zero means no usable value, so the atom gets no stereo test rather than a leaf that asks for
  // 0.
  if (stereo == 0) return nullptr;
  return std::make_unique<QZStereoExpr>(static_cast<int>(stereo));
}

// The order of these tests is the order of the chain. With DefaultAtoms an ammonium nitrogen gives
// And(And(Element(7), Aromatic(false)), Charge(1)); a neutral aliphatic carbon gives just
// And(Element(6), Aromatic(false)).
Expr BuildAtomExpr(const QZAtomBase& atom, const Options& o) {
  namespace Opt = QZAtomExprOption;
  auto count = [](uint32_t value) { return static_cast<int>(value); };
  Chain chain;
  if (o.Has(Opt::AtomicNumber)) {
    if (Expr element = ElementPart(atom, o)) chain.Append(std::move(element));
  }
  if (o.Has(Opt::Aromaticity)) chain.Append(std::make_unique<QZAromaticExpr>(atom.IsAromatic()));
  if (o.Has(Opt::Mass) && atom.GetIsotope() != 0) {
    chain.Append(std::make_unique<QZMassExpr>(count(atom.GetIsotope())));
  }
  if (o.Has(Opt::HCount)) {
    const int hydrogens = count(atom.GetTotalHCount());
    // The same number as both bounds makes the count exact; an open upper bound would make it a
    // minimum.
    chain.Append(std::make_unique<QZHCountExpr>(hydrogens, hydrogens));
  }
  if (o.Has(Opt::ImplicitHCount)) {
    chain.Append(std::make_unique<QZImplicitExpr>(count(atom.GetImplicitHCount())));
  }
  // A neutral atom adds no test here, so its expression leaves the charge open. Only
  // StrictFormalCharge below asks for a charge of 0.
  if (o.Has(Opt::FormalCharge) && atom.GetFormalCharge() != 0) {
    chain.Append(std::make_unique<QZChargeExpr>(atom.GetFormalCharge()));
  }
  if (o.Has(Opt::StrictFormalCharge)) {
    chain.Append(std::make_unique<QZChargeExpr>(atom.GetFormalCharge()));
  }
  if (o.Has(Opt::Degree)) chain.Append(std::make_unique<QZConnectExpr>(count(atom.GetDegree())));
  if (o.Has(Opt::ExplicitDegree)) {
    chain.Append(std::make_unique<QZDegreeExpr>(count(atom.GetExplicitDegree())));
  }
  if (o.Has(Opt::HvyDegree)) {
    chain.Append(std::make_unique<QZHvyDegreeExpr>(count(atom.GetHvyDegree())));
  }
  // The flag is passed on as it is, so an atom outside rings demands an atom outside rings.
  if (o.Has(Opt::RingMember)) chain.Append(std::make_unique<QZRingExpr>(atom.IsInRing()));
  if (o.Has(Opt::Valence)) chain.Append(std::make_unique<QZValenceExpr>(count(atom.GetValence())));
  if (o.Has(Opt::Hybridization) && atom.GetHyb() != 0) {
    chain.Append(std::make_unique<QZHybExpr>(count(atom.GetHyb())));
  }
  if (o.Has(Opt::IntType)) chain.Append(std::make_unique<QZIntTypeExpr>(atom.GetIntType()));
  if (o.Has(Opt::SymmetryClass)) {
    chain.Append(std::make_unique<QZSymClassExpr>(count(atom.GetSymmetryClass())));
  }
  if (o.Has(Opt::StringType)) chain.Append(std::make_unique<QZStringTypeExpr>(atom.GetType()));
  if (o.Has(Opt::Chiral)) {
    if (Expr stereo = AtomStereoPart(atom)) chain.Append(std::move(stereo));
  }
  return chain.Finish();
}

// The first neighbour of `end` that is neither `across` (the bond's other end) nor a hydrogen.
QZAtomBase* StereoReference(const QZAtomBase* end, const QZAtomBase* across) {
  if (!end) return nullptr;
  for (QZIterHandle<QZAtomBase> nbr(end->GetAtoms()); nbr; ++nbr) {
    // Taking the first match in neighbour order makes the choice repeatable for a given molecule.
    if (*nbr != across && nbr->GetAtomicNum() != QZAtomicNum::Hydrogen) return *nbr;
  }
  return nullptr;
}

Expr BondStereoPart(const QZBondBase& bond) {
  if (!bond.HasStereoSpecified(QZStereo::CisTrans)) return nullptr;
  QZAtomBase* first = StereoReference(bond.GetBgn(), bond.GetEnd());
  QZAtomBase* second = StereoReference(bond.GetEnd(), bond.GetBgn());
  // An end without another heavy neighbour, such as a terminal CH2, gives no reference, and the
  // bond then gets no stereo test.
  if (!first || !second) return nullptr;
  // The value relates the two references across the bond, begin side first. For 2-butene they are
  // the two methyl carbons.
  const uint32_t stereo = bond.GetStereo({first, second}, QZStereo::CisTrans);
  if (stereo == 0) return nullptr;
  return std::make_unique<QZStereoExpr>(static_cast<int>(stereo));
}

// A null result means no order test, and the caller then appends nothing.
Expr BondOrderPart(const QZBondBase& bond, const Options& o) {
  namespace Opt = QZBondExprOption;
  if (bond.IsAromatic() && o.Has(Opt::Aromaticity)) return nullptr;
  const uint32_t order = bond.GetOrder();
  // Checked before EqDoubleTriple, so with both bits a double bond becomes Or(1, 2) and does not
  // accept a triple, while a triple bond becomes Or(2, 3).
  if (o.Has(Opt::EqSingleDouble) && (order == 1 || order == 2)) return Or(Order(1), Order(2));
  if (o.Has(Opt::EqDoubleTriple) && (order == 2 || order == 3)) return Or(Order(2), Order(3));
  // Reached only when neither pair above applied: with EqSingleDouble also set, a double bond
  // keeps Or(1, 2) and a triple bond loses its test. Aromatic bonds get here too when Aromaticity
  // is not set.
  if (o.Has(Opt::EqNotAromatic)) return nullptr;
  return Order(static_cast<int>(order));
}

// With DefaultBonds an aromatic bond ends as Aromatic(true) alone, and a plain single bond as
// And(Aromatic(false), Order(1)).
Expr BuildBondExpr(const QZBondBase& bond, const Options& o) {
  namespace Opt = QZBondExprOption;
  Chain chain;
  if (o.Has(Opt::Aromaticity)) chain.Append(std::make_unique<QZAromaticExpr>(bond.IsAromatic()));
  if (o.Has(Opt::RingMember)) {
    Expr ring = std::make_unique<QZRingExpr>(true);
    // A bond outside rings is written as a NOT over the ring leaf, where the atom builder clears
    // the leaf's flag. The bond fusion pass can fold this NOT into a cleared flag.
    chain.Append(bond.IsInRing() ? std::move(ring) : Not(std::move(ring)));
  }
  if (o.Has(Opt::BondOrder)) {
    if (Expr order = BondOrderPart(bond, o)) chain.Append(std::move(order));
  }
  if (o.Has(Opt::IntType)) {
    chain.Append(std::make_unique<QZIntTypeExpr>(static_cast<int>(bond.GetIntType())));
  }
  if (o.Has(Opt::StringType)) chain.Append(std::make_unique<QZStringTypeExpr>(bond.GetType()));
  if (o.Has(Opt::Chiral)) {
    if (Expr stereo = BondStereoPart(bond)) chain.Append(std::move(stereo));
  }
  return chain.Finish();
}

}  // namespace

bool QZAtomIsAcidRoot(const QZAtomBase& atom) {
  uint32_t terminalOxygens = 0;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    // Heavy degree ignores hydrogens, so a hydroxyl oxygen counts here, though
    // CountCarbonylNeighbours leaves it out. A carboxylic acid carbon thus has 2, an ester carbon
    // only 1.
    if (nbr->GetAtomicNum() == QZAtomicNum::Oxygen && nbr->GetHvyDegree() == 1) ++terminalOxygens;
  }
  switch (atom.GetAtomicNum()) {
    case 6:
      return terminalOxygens > 1;
    case 15:
    case 16:
      // Sulfonic acid sulfur has 3 and passes; a sulfone with 2 does not.
      return terminalOxygens > 2;
    default:
      return false;
  }
}

bool QZBuildExpressions(QZQMolBase& query, uint32_t atomOptions, uint32_t bondOptions) {
  // The tag is looked up on the first call and kept for later ones.
  static const uint32_t sourceTag = QZSystem::QZGetTag(QZQuerySourceTagName());
  query.SetUIntData(sourceTag, 1u);

  const Options atomOpts(atomOptions);
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    // The temporary unique_ptr still owns the tree and frees it at the end of this statement, so
    // SetExpr must not hold on to the bare pointer. The same goes for the bonds below.
    atom->SetExpr(BuildAtomExpr(**atom, atomOpts).get());
  }
  const Options bondOpts(bondOptions);
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    bond->SetExpr(BuildBondExpr(**bond, bondOpts).get());
  }
  return true;
}

}  // namespace QZChem
