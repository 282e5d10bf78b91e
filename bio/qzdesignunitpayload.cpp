/*
 * Writes a design unit as a run of marked values and reads it back in the same order. Title, tags,
 * components and lists come first, then the target, site, structure, quality, transforms and small
 * flags, and last the receptor as a record of its own. Optional values follow a bool that tells
 * whether they are present. WriteFields has to stay in step with ReadComponents and
 * ReadSiteAndFlags, since a value added or moved on one side shifts all that follow. Molecules
 * travel as strings of encoded bytes.
 */
#include "bio/qzdesignunitpayload.h"

#include <map>     // for std::map
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzdesignunit.h"                   // for QZBio::QZDesignUnit
#include "bio/qzdesignunitcomponents.h"         // for QZBio::QZUserDefinedComponentMask
#include "bio/qzdesignunitmolbytes.h"           // for QZBio::QZDesignUnitMoleculeToBytes
#include "bio/qzmarkedvalue.h"                  // for QZBio::QZMarkedReader, QZMarkedWriter
#include "bio/qzreceptor.h"                     // for QZBio::QZReceptorPvt
#include "bio/qzsitequality.h"                  // for QZBio::TessiumSiteDataToText
#include "chem/formats/binary/qzbreadrecord.h"  // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"            // for QZChem::QZNewMolBase
#include "chem/model/qztransform.h"             // for QZChem::QZRotMatrix, QZTranslation
#include "chem/model/qztransformsequence.h"     // for QZChem::QZTransformSequence
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZBio {

namespace {

using QZSystem::QZBReturn;
using MolPtr = std::unique_ptr<QZChem::QZMolBase>;

// The sequence as one affine map x -> R x + t: each transform, first to last, is applied after
// the ones before it.
void Flatten(const QZChem::QZTransformSequence& sequence, double rotation[9],
             double translation[3]) {
  // Starting from the identity makes an empty sequence the identity map. A step that moves by
  // (1,0,0) followed by a quarter turn about z gives the quarter turn as rotation and (0,1,0) as
  // translation, because the later turn also rotates the earlier shift.
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) rotation[i] = identity[i];
  for (int i = 0; i < 3; ++i) translation[i] = 0.0;
  for (QZSystem::QZIterHandle<QZChem::QZTransBase> step(QZChem::QZNewTransformIter(sequence));
       step; ++step) {
    double m[9], t[3];
    step->GetTransform(m, t);
    // The step's m and t applied to R x + T give (m R) x + (m T + t). The results go into r and s
    // first, since each new element still needs several old ones; writing in place would mix the
    // two.
    double r[9], s[3];
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        r[3 * row + col] = m[3 * row] * rotation[col] + m[3 * row + 1] * rotation[3 + col] +
                           m[3 * row + 2] * rotation[6 + col];
      }
      s[row] = m[3 * row] * translation[0] + m[3 * row + 1] * translation[1] +
               m[3 * row + 2] * translation[2] + t[row];
    }
    for (int i = 0; i < 9; ++i) rotation[i] = r[i];
    for (int i = 0; i < 3; ++i) translation[i] = s[i];
  }
}

// A molecule that cannot be encoded fails the whole write: an empty string in its place would be
// a payload that no reader accepts.
void WriteMolecule(QZMarkedWriter& out, const QZChem::QZMolBase& molecule) {
  // After an earlier failure the payload is lost anyway, so the costly encoding is skipped.
  if (!out.Ok()) return;
  std::string bytes;
  if (!QZDesignUnitMoleculeToBytes(bytes, molecule)) {
    // Marks the writer as failed, which makes QZWriteDesignUnitPayload return false at its check
    // after the last field.
    out.Fail(QZMarkedStatus::ShortStream);
    return;
  }
  out(bytes);
}

// A new graph molecule from the next molecule string; null when it cannot be read.
MolPtr ReadMolecule(QZMarkedReader& in) {
  std::string bytes;
  in(bytes);
  if (!in.Ok()) return nullptr;
  MolPtr molecule(QZChem::QZNewMolBase(1));
  if (!QZDesignUnitMoleculeFromBytes(*molecule, bytes)) return nullptr;
  return molecule;
}

void WriteFields(QZMarkedWriter& out, const QZDesignUnitImpl& unit) {
  out(unit.GetTitle());
  // The tags precede the molecules because the reader adds each component by its tag and must have
  // the whole table by then.
  const auto& tags = unit.GetComponentTagMap();
  out(static_cast<uint32_t>(tags.size()));
  for (const auto& [id, tag] : tags) out(static_cast<uint32_t>(id))(tag);
  const auto& components = unit.GetComponentMap();
  out(static_cast<uint32_t>(components.size()));
  for (const auto& [id, molecule] : components) {
    out(static_cast<uint32_t>(id));
    WriteMolecule(out, *molecule);
  }
  const auto& lists = unit.GetComponentListMap();
  out(static_cast<uint32_t>(lists.size()));
  for (const auto& [id, molecules] : lists) {
    // Here the count comes before the id, unlike the tags and components, which start with the id.
    // The reader expects this order.
    out(static_cast<uint32_t>(molecules.size()))(static_cast<uint32_t>(id));
    for (const auto& molecule : molecules) WriteMolecule(out, *molecule);
  }
  out(static_cast<uint32_t>(unit.GetTargetComponentId()));
  out(unit.HasSiteResidues());
  if (unit.HasSiteResidues()) {
    const std::vector<std::string> residues = unit.GetSiteResidues();
    out(static_cast<uint32_t>(residues.size()));
    for (const std::string& residue : residues) out(residue);
  }
  out(unit.HasStructureData());
  if (unit.HasStructureData()) WriteMolecule(out, unit.GetStructureData());
  out(unit.HasSiteQuality());
  // The extra bool says that a text follows. The reader also accepts false here and then sets a
  // default quality record.
  if (unit.HasSiteQuality()) out(true)(TessiumSiteDataToText(unit.GetSiteQuality()));
  out(unit.HasTransforms());
  if (unit.HasTransforms()) {
    double rotation[9], translation[3];
    // Twelve numbers are stored however long the sequence is: the rotation row by row, then the
    // translation. The single steps are lost, so a sequence of five comes back as one rotation and
    // one translation.
    Flatten(unit.GetTransforms(), rotation, translation);
    for (double value : rotation) out(value);
    for (double value : translation) out(value);
  }
  out(unit.GetFlag());
  out(unit.HasSymmetryNumber());
  if (unit.HasSymmetryNumber()) out(unit.GetSymmetryNumber());
  out(unit.HasAltLocation());
  if (unit.HasAltLocation()) out(unit.GetAltLocation());
  out(unit.GetWord());
}

// Fields 2 to 4: the component tags, then the components and the lists added under them.
bool ReadComponents(QZMarkedReader& in, QZDesignUnitImpl& unit) {
  std::map<unsigned int, std::string> tags;
  uint32_t count = 0;
  in(count);
  // Testing the reader before each round ends the loop at the first failed read, even if the count
  // promises more entries.
  for (uint32_t i = 0; i < count && in.Ok(); ++i) {
    uint32_t id = 0;
    std::string tag;
    in(id)(tag);
    if (in.Ok()) tags[id] = tag;
  }
  // An id without a tag gives an empty text, which leaves the decision to the adder.
  const auto tagOf = [&tags](unsigned int id) {
    const auto found = tags.find(id);
    return found == tags.end() ? std::string() : found->second;
  };
  in(count);
  for (uint32_t i = 0; i < count && in.Ok(); ++i) {
    uint32_t id = 0;
    in(id);
    const MolPtr molecule = ReadMolecule(in);
    if (!molecule) return false;
    // The adders report their own refusals; reading goes on.
    if (id & QZUserDefinedComponentMask) {
      // The stored id serves to choose this branch and to find the tag; the adder picks the id
      // under which the molecule is kept.
      unit.AddUserDefinedComponent(tagOf(id), *molecule);
    } else {
      unit.AddComponentByTag(tagOf(id), *molecule, -1);
    }
  }
  in(count);
  for (uint32_t i = 0; i < count && in.Ok(); ++i) {
    uint32_t members = 0, id = 0;
    in(members)(id);
    for (uint32_t m = 0; m < members && in.Ok(); ++m) {
      const MolPtr molecule = ReadMolecule(in);
      if (!molecule) return false;
      // Index -1 appends, so the members keep their stored order. A list stored with no members
      // adds nothing.
      unit.AddComponentByTag(tagOf(id), *molecule, -1);
    }
  }
  return in.Ok();
}

// Fields 5 to 13.
bool ReadSiteAndFlags(QZMarkedReader& in, QZDesignUnitImpl& unit) {
  // The target can be set only once its component is present, so this must run after
  // ReadComponents. A refused target does not fail the read.
  uint32_t target = 0;
  in(target);
  if (!in.Ok()) return false;
  // The setter warns about an id whose component is absent; the default id of a unit without a
  // protein is no news.
  if (target != unit.GetTargetComponentId()) unit.SetTargetComponentId(target);
  bool present = false;
  in(present);
  if (present) {
    uint32_t count = 0;
    in(count);
    std::vector<std::string> residues;
    for (uint32_t i = 0; i < count && in.Ok(); ++i) {
      std::string residue;
      in(residue);
      residues.push_back(residue);
    }
    // Checked before the setter, so a list cut short is not taken for the whole site.
    if (!in.Ok()) return false;
    unit.SetSiteResidues(residues);
  }
  // Reset before each read, so that the answer for the previous field cannot pass for this one.
  present = false;
  in(present);
  if (present) {
    const MolPtr structure = ReadMolecule(in);
    if (!structure) return false;
    unit.SetStructureData(*structure);
  }
  present = false;
  in(present);
  if (present) {
    bool hasText = false;
    std::string text;
    in(hasText);
    if (hasText) in(text);
    if (!in.Ok()) return false;
    unit.SetSiteQuality(hasText ? TessiumSiteDataFromText(text) : TessiumSiteData());
  }
  present = false;
  in(present);
  if (present) {
    double rotation[9], translation[3];
    for (double& value : rotation) in(value);
    for (double& value : translation) in(value);
    if (!in.Ok()) return false;
    QZChem::QZTransformSequence sequence;
    // Rotation first, then translation, to match R x + t. With a quarter turn about z and t =
    // (1,0,0), the point (1,0,0) goes to (1,1,0); the reverse order would send it to (0,2,0).
    sequence.Append(QZChem::QZRotMatrix(rotation));
    sequence.Append(QZChem::QZTranslation(translation));
    unit.SetTransforms(sequence);
  }
  bool flag = false;
  in(flag);
  if (!in.Ok()) return false;
  if (flag) unit.SetFlag(true);
  present = false;
  in(present);
  if (present) {
    uint32_t symmetry = 0;
    in(symmetry);
    // A failed read is not reported at once here; the check after the last value catches it.
    if (in.Ok()) unit.SetSymmetryNumber(symmetry);
  }
  present = false;
  in(present);
  if (present) {
    std::string altLocation;
    in(altLocation);
    if (in.Ok()) unit.SetAltLocation(altLocation);
  }
  uint32_t word = 0;
  in(word);
  if (!in.Ok()) return false;
  unit.SetWord(word);
  return true;
}

}  // namespace

bool QZWriteDesignUnitPayload(QZPlatform::qzostream& out, const QZDesignUnit& unit,
                              QZSystem::QZBinaryIOHandler& handler) {
  QZMarkedWriter fields(out);
  WriteFields(fields, unit.GetImpl());
  fields(unit.HasReceptor());
  // Checked before the receptor is written, because that record goes straight to the stream and
  // bypasses the state kept in fields.
  if (!fields.Ok()) return false;
  return !unit.HasReceptor() ||
         QZSystem::QZBWriteAs<QZReceptorPvt>(out, unit.GetReceptor(), handler);
}

// Values are added to what unit already holds, and absent ones leave it as it is, so an exact copy
// needs a new unit. On CheckFailed the parts read up to then stay in it.
QZBReturn QZReadDesignUnitPayload(QZPlatform::qzistream& in, uint32_t size, QZDesignUnit& unit,
                                  QZSystem::QZBinaryIOHandler& handler) {
  QZMarkedReader fields(in, size);
  QZDesignUnitImpl& impl = unit.GetImpl();
  std::string title;
  fields(title);
  if (!fields.Ok()) return QZBReturn::CheckFailed;
  impl.SetTitle(title);
  if (!ReadComponents(fields, impl) || !ReadSiteAndFlags(fields, impl)) {
    return QZBReturn::CheckFailed;
  }
  // A payload of an older writer ends here.
  if (fields.Budget() == 0) return QZBReturn::Success;
  bool hasReceptor = false;
  fields(hasReceptor);
  if (!fields.Ok()) return QZBReturn::CheckFailed;
  if (!hasReceptor) return QZBReturn::Success;
  // Read into a local first, so a failed record leaves the unit's receptor untouched. It comes
  // from the stream itself, at the point where the marked values end.
  QZReceptorPvt receptor;
  if (QZSystem::QZBReadRecord<QZReceptorPvt>(in, receptor, handler) != QZBReturn::Success) {
    return QZBReturn::CheckFailed;
  }
  // Must come after the transforms, since SetTransforms clears the receptor.
  impl.SetReceptor(receptor);
  return QZBReturn::Success;
}

}  // namespace QZBio
