// QZMergeMolInto: appends a copy of one molecule to another (atoms, bonds, coordinates, groups and
// generic data), summing energies and joining titles; readers use it to assemble molecules. It
// stands with the display styles because it carries the source's styles over to the copied atoms;
// the molecule model below knows no styles.
#ifndef QZ_CHEM_STYLES_QZMOLMERGE_H
#define QZ_CHEM_STYLES_QZMOLMERGE_H

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// atomMap (bondMap), when given, has an entry per source atom (bond) index up to the source's
// largest; on return entry i is the target atom (bond) made from source atom (bond) i, the other
// entries null. With a separator, the title becomes target title + separator + source title unless
// both are empty; without one it stays. The target keeps only the perceived bits both molecules
// had. Always true; the source is not changed.
bool QZMergeMolInto(QZMolBase& target, const QZMolBase& source, const char* separator,
                    QZAtomBase** atomMap, QZBondBase** bondMap);
// The same with the separator "_".
bool QZMergeMolIntoUnderscore(QZMolBase& target, const QZMolBase& source, QZAtomBase** atomMap,
                              QZBondBase** bondMap);

}  // namespace QZChem

#endif
