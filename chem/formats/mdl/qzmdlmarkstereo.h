// Tetrahedral atom stereo from the marks an MDL connection table leaves after reading: the wedge
// and hash bonds ("QZBondStereo") of 2D drawings and the atom parities ("MDLAtomParity").
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLMARKSTEREO_H
#define QZ_CHEM_FORMATS_MDL_QZMDLMARKSTEREO_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Atom stereo of every begin atom of a Hash or Wedge: centres that already have stereo keep it
// unless fix is set; with fix, suspicious or corrected drawings are reported and their marks
// redrawn from the stereo settled on. Marks the atom stereo as perceived; always true.
bool QZMDLStereoFromBondStereo(QZMolBase& mol, bool fix);
// One centre of three (four) neighbours; other centres are left alone.
void QZMDLAtomStereoFromMarks3(QZMolBase& mol, QZAtomBase& centre, bool fix);
void QZMDLAtomStereoFromMarks4(QZMolBase& mol, QZAtomBase& centre, bool fix);
// Whether the Hash and Wedge marks show, as a reader decodes them, the configuration of every
// centre whose tetrahedral stereo is defined (vacuously true without such centres). Centres whose
// marks a reader ignores (planar atoms, other than 3 or 4 neighbours) are not asked.
bool QZMDLMarksShowAtomStereo(const QZMolBase& mol);
// The Warning of a QZMDLMarkCode: "Investigating" (1, 2), "corrected" (3, 4), "Invalid" (5).
void QZReportMDLStereoMark(const QZAtomBase& atom, uint32_t code);

// Parity 1 gives Right and 2 gives Left relative to the centre's neighbours in parity order with
// positions by atom index (file order for a molecule as read); centres with other than 3 or 4
// neighbours, and parities 0 and 3, are left alone. Marks the atom stereo as perceived and returns
// the result of that marking.
bool QZMDLStereoFromParity(QZMolBase& mol);

// Drops the parities 1 and 2 of the atoms that cannot carry tetrahedral stereo
// (QZGetTetrahedralStereoAtoms: an adamantane bridgehead, a carbon with two equal substituents)
// together with the stereo they gave, as the readers that perceive stereo from the graph ignore
// them; the parities and stereo of the other atoms stand.
void QZMDLDropNonStereoParities(QZMolBase& mol);

}  // namespace QZChem

#endif
