// Ring systems drawn from the built-in templates: each ring system of a component is copied out,
// looked up by its skeleton key, and a template found is turned into angle slots and bond lengths
// of the component's atoms. A bridged system without a template is drawn by stress layout instead
// and taken the same way. One such ring system also fixes the orientation of the drawing.
#ifndef QZ_CHEM_DEPICT_QZRINGSYSTEMLAYOUT_H
#define QZ_CHEM_DEPICT_QZRINGSYSTEMLAYOUT_H

namespace QZChem {

class QZLayoutWork;

// Sets the flags, slots and bond lengths of every templated ring system, and the root and
// reference direction from the orientation source: among the templated ring systems the first,
// replaced by a later one holding a hetero atom, then nitrogen, then more rings, then more atoms.
// The molecule's map indices are used for the copies and are as before afterwards.
void QZLayoutRingSystems(QZLayoutWork& work);

}  // namespace QZChem

#endif
