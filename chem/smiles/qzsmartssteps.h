// The steps of a SMARTS parse that work on finished pieces rather than on the text: the two
// rewrites of a bracket atom's expression and the double-bond stereo compiled once the whole
// pattern is read.
#ifndef QZ_CHEM_SMILES_QZSMARTSSTEPS_H
#define QZ_CHEM_SMILES_QZSMARTSSTEPS_H

#include <memory>  // for std::unique_ptr

namespace QZChem {

class QZExprBase;
class QZQMolBase;

// The chirality values of SMARTS atoms, kept in QZStereoExpr.
constexpr int QZSmartsRightHanded = 2;  // '@@'
constexpr int QZSmartsLeftHanded = 3;   // '@'

// A bare H stands for a hydrogen atom rather than a hydrogen count when it is the whole bracket
// ([H]) or sits beside a mass or a charge ([2H], [H+], [2H+]): those leaves become
// QZElementExpr(1). Takes the bracket's tree and returns it, rewritten where the rule applies.
std::unique_ptr<QZExprBase> QZSmartsResolveBareHydrogen(std::unique_ptr<QZExprBase> expr);

// The first atom of a pattern (or of a component after '.') lists its neighbours with the
// implicit hydrogen first: where a chirality primitive is joined by AND to an exactly-one-hydrogen
// primitive, the chirality values 2 and 3 swap, so [C@H] written first stores what [C@@H] stores
// elsewhere. Takes the atom's tree and returns it, rewritten where the rule applies.
std::unique_ptr<QZExprBase> QZSmartsFlipLeadingChirality(std::unique_ptr<QZExprBase> expr);

// A '/' or '\' mark tells the direction of its bond read from the bond's begin atom to its end
// atom. A mark written at the digit that closes a ring reads the other way, from the closing atom
// (the bond's end) back to the opening one: this turns every direction mark of the closing
// digit's bond tree over ('/' <-> '\', '/?' <-> '\?'), so that the tree states the bond read
// from begin to end like every other. Takes the tree and returns it, rewritten where it has marks.
std::unique_ptr<QZExprBase> QZSmartsTurnDirectionMarks(std::unique_ptr<QZExprBase> expr);

// Turns the '/' and '\' marks on the single bonds around each double bond of the query into a
// cis/trans leaf on the double bond (or a never-matching tree where the marks contradict).
void QZSmartsCompileDoubleBondStereo(QZQMolBase& query);

}  // namespace QZChem

#endif
