// Ring systems drawn from templates: each ring system of a component is copied out and drawn by
// the macrocycle layout (when asked for), a loaded ring-template dictionary or the built-in table
// (looked up by its skeleton key), and the drawing is turned into angle slots and bond lengths of
// the component's atoms. A bridged system without a template is drawn by stress layout instead
// and taken the same way. One such ring system also fixes the orientation of the drawing.
#ifndef QZ_CHEM_DEPICT_QZRINGSYSTEMLAYOUT_H
#define QZ_CHEM_DEPICT_QZRINGSYSTEMLAYOUT_H

namespace QZChem {

class QZLayoutWork;

// Sets the flags, slots and bond lengths of every templated ring system, and the root and
// reference direction from the orientation source: among the templated ring systems the first,
// replaced by a later one holding a hetero atom, then nitrogen, then more rings, then more atoms.
// The molecule's map indices are used for the copies and are as before afterwards. False when the
// macrocycle layout, asked for, failed for some ring system (the others are still set).
bool QZLayoutRingSystems(QZLayoutWork& work, bool useMacrocycleLayout = false);

}  // namespace QZChem

#endif
