// The molecule JSON format (format 23): one JSON object of "type" "mol" per molecule, with its
// atoms, bonds, defaults, perceived flags, residues, conformers, groups, SD data and generic data;
// the entry points for streams, texts and parsed values, and the JSON handlers that write and read
// molecules kept as generic data.
#ifndef QZ_CHEM_FORMATS_JSON_QZMOLJSON_H
#define QZ_CHEM_FORMATS_JSON_QZMOLJSON_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include <rapidjson/fwd.h>  // for rapidjson::Value

#include "chem/formats/json/qzmoljsonflavors.h"  // for QZChem::QZOFlavor::JSON
#include "foundation/qzjsonwriter.h"  // for QZSystem::QZJSONWriter

namespace QZChem {

class QZMCMolBase;
class QZMolBase;
class qzmolistream;
class qzmolostream;

// Rebuilds the molecule from one object (no "type" test here). Every message is a warning; a
// failed read returns false and leaves the molecule as far as it was built. A single-conformer
// molecule takes the coordinates of the first conformer object and of later ones marked active.
bool QZMolFromJSONValue(QZMolBase& mol, const rapidjson::Value& value);
bool QZMolFromJSONValue(QZMCMolBase& mol, const rapidjson::Value& value);

// Writes one complete object with the flag word (QZOFlavor::JSON bits); the molecule is only read.
void QZMolToJSONValue(const QZMolBase& mol, QZSystem::QZJSONWriter& writer, uint32_t flags);
void QZMolToJSONValue(const QZMCMolBase& mol, QZSystem::QZJSONWriter& writer, uint32_t flags);

// The compact text of one object; a multi-conformer molecule passed as QZMolBase is written with
// all its conformers.
std::string QZMolToJSONString(const QZMolBase& mol, uint32_t flags);

// Parses the text, requires "type" "mol", reads the molecule. A 2D single-conformer molecule
// marked "MDLQuery" then takes cis/trans stereo from its coordinates for the double bonds marked
// "MDLQueryBondStereoCare" = 1.
bool QZMolFromJSONDocument(QZMolBase& mol, const std::string& text);
bool QZMolFromJSONDocument(QZMCMolBase& mol, const std::string& text);

// Clears, reads the document, then rings, aromaticity model 2 and stereocentres.
bool QZMolFromJSONText(QZMCMolBase& mol, const std::string& text);
// Aromaticity model 2, stereocentres and stereo from 3D coordinates on mol, then the text.
std::string QZMolToJSONText(QZMCMolBase& mol, uint32_t flags);
// Bond and atom stereo from 3D coordinates for a 3D molecule, with a warning when either fails.
void QZCheckJSON3DStereo(QZMolBase& mol);

// The next object of a JSON stream (objects back to back, or separated by commas and white space
// inside one array) into the molecule; false when none came or it could not be read.
bool QZReadJSON(qzmolistream& ims, QZMolBase& mol);
bool QZReadJSONMC(qzmolistream& ims, QZMCMolBase& mol);
// One object to the stream, with nothing before or after it; false when nothing could be written.
bool QZWriteJSON(qzmolostream& oms, const QZMolBase& mol, uint32_t flags);
bool QZWriteJSONText(qzmolostream& oms, const QZMCMolBase& mol, uint32_t flags);

}  // namespace QZChem

#endif
