// The residue names that make an atom part of a design unit's solvent or cofactors by default.
#ifndef QZ_MAESTRO_QZMAESTRORESIDUENAMES_H
#define QZ_MAESTRO_QZMAESTRORESIDUENAMES_H

#include <string>  // for std::string

namespace QZMaestro {

// Exact and case-sensitive; a name with white space at either end is trimmed first. The two sets
// share no name.
bool IsCofactorResidueName(const std::string& name);
// Includes "UNL", the name of an atom without residue data, and every water name: those that the
// toolkit's residue table maps to water and those of Maestro's water boxes ("SPC", "T3P", ...).
bool IsSolventResidueName(const std::string& name);

// Without the blanks, tabs, newlines and carriage returns at both ends; other control characters stay.
std::string TrimWhitespace(const std::string& text);

}  // namespace QZMaestro

#endif
