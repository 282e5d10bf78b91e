// The values the V2000 and V3000 writers share: atom symbols, the hydrogens the typical valence
// implies, the order of a bond's atoms, the unspecified stereo double bond, and numbers as
// locale-independent text.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLWRITEFIELDS_H
#define QZ_CHEM_FORMATS_MDL_QZMDLWRITEFIELDS_H

#include <cstddef>      // for size_t
#include <cstdint>      // for int64_t, uint32_t
#include <string>       // for std::string
#include <vector>       // for std::vector

namespace QZChem {

// The highest valence the V2000 valence field states (15 stands for 0).
constexpr uint32_t QZMDLMaxValenceField = 14;

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// 1-based positions in atom iteration order, indexed by atom index (0 for no atom).
std::vector<uint32_t> QZMDLAtomPositions(const QZMolBase& mol);

// The symbol column: the element symbol; for atomic number 0 "R#" with a map index, else the
// atom's name without the blanks around it when it is a pseudo-atom symbol that molfile readers
// take ("A", "Q", "LP", ...), else "*".
std::string QZMDLAtomSymbol(const QZAtomBase& atom);

// Whether the atom has a name that its symbol column cannot keep (see QZMDLAtomSymbol): a name
// such as "XD1" or "Ob1" that readers refuse, or "Ca" that they would read as an element.
bool QZMDLLosesAtomName(const QZAtomBase& atom);

// The bond's atoms in written order: a marked bond (Hash, Wedge, Wavy, DoubleEither) begin atom
// first, any other bond the lower position first.
void QZMDLBondAtoms(const QZBondBase& bond, const std::vector<uint32_t>& positions,
                    uint32_t& first, uint32_t& second);

// The bond's "QZBondStereo" value, 0 when it has none.
uint32_t QZMDLBondMarkOf(const QZBondBase& bond);

// An unmarked stereogenic double bond whose configuration is not given and whose ends each have
// two explicit neighbours: written as "either".
bool QZMDLIsUnspecifiedStereoDouble(const QZBondBase& bond);

// printf's "%<width>d" (widened when the number needs more).
void QZAppendMDLInt(std::string& line, int64_t value, size_t width);
// printf's "%10.4f"; a value whose text would not fit ten columns (or is not finite) appends
// "99999.9999" when positive, else "-9999.9999", and returns false.
bool QZAppendMDLCoordinate(std::string& line, double value);
// Whether "%10.4f" of the value fits ten columns.
bool QZFitsMDLCoordinate(double value);
// printf's "%f" (six decimals); a value that is not finite appends 0 and returns false.
bool QZAppendMDLDecimal(std::string& line, double value);

}  // namespace QZChem

#endif
