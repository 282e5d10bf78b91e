// Test helpers for the design-unit and receptor records: a handler with every default record
// type, reading and writing whole records, and field-by-field comparisons of receptors and design
// units (molecules compared by their plain QZB bytes).
#ifndef QZ_TESTS_BIO_QZDUPAYLOADTESTING_H
#define QZ_TESTS_BIO_QZDUPAYLOADTESTING_H

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzdesignunit.h"                       // for QZBio::QZDesignUnit
#include "bio/qzdesignunitcomponent.h"              // for QZBio::QZDesignUnitComponent
#include "bio/qzdesignunitrecords.h"                // for QZBio::QZDesignUnitToString
#include "bio/qzreceptor.h"                         // for QZBio::QZReceptorPvt
#include "bio/qzreceptorrecord.h"                   // for QZBio::QZWriteReceptorFxn
#include "bio/qzsitequality.h"                      // for QZBio::TessiumSiteDataToText
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "chem/model/qztransform.h"                 // for QZChem::QZTransBase
#include "chem/model/qztransformsequence.h"         // for QZChem::QZTransformSequence
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream, qzosstream

namespace QZDUPayloadTesting {

// Supports round-trip tests: ReceptorBytes turns a receptor into record bytes, ReadReceptor and
// ReadUnit parse such bytes back, and the ExpectSame functions compare the result with the source.
// The reading and writing helpers share the one handler made here on first use, so no setup call
// has to come before them. Units are compared through rows of component bytes and then through
// their receptors, which in turn go through the grid comparison. The comparisons report through
// gtest and return nothing, so a caller learns of a mismatch only from the recorded failures.
inline QZSystem::QZBinaryIOHandler& Handler() {
  // The handler is built once, by the first call, and never deleted, so the reference stays valid
  // until the process ends, even for code that runs during static destruction.
  static QZSystem::QZBinaryIOHandler* handler = [] {
    auto* made = new QZSystem::QZBinaryIOHandler;
    QZSystem::QZBinaryIOHandler::RunDefaultInitializers(*made);
    return made;
  }();
  return *handler;
}

inline std::string ReceptorBytes(const QZBio::QZReceptorPvt& receptor) {
  QZPlatform::qzosstream out;
  // A failed write is recorded but does not stop the helper; the caller still gets whatever bytes
  // reached the stream.
  EXPECT_TRUE(QZBio::QZWriteReceptorFxn().Write(out, receptor, Handler()));
  return out.Str();
}

// The read result is handed back unchecked, so a test can feed damaged bytes and examine the
// failure itself.
inline QZSystem::QZBReturn ReadReceptor(const std::string& bytes, QZBio::QZReceptorPvt& receptor) {
  QZPlatform::qzisstream in;
  in.OpenString(bytes);
  return QZSystem::QZBReadRecord<QZBio::QZReceptorPvt>(in, receptor, Handler());
}

inline QZSystem::QZBReturn ReadUnit(const std::string& bytes, QZBio::QZDesignUnit& unit) {
  QZPlatform::qzisstream in;
  in.OpenString(bytes);
  return QZSystem::QZBReadRecord<QZBio::QZDesignUnit>(in, unit, Handler());
}

// The molecule as plain QZB, the oracle of molecule equality.
inline std::string MoleculeBytes(const QZChem::QZMolBase& molecule) {
  QZChem::qzmolostream stream;
  stream.SetFormat(QZChem::QZFormat::QZB);
  // The format is chosen before the in-memory output is opened, and the stream is flushed before
  // its string is taken, so that buffered bytes are not missed.
  stream.openstring(false);
  EXPECT_EQ(QZChem::QZWriteUnmodifiedMolecule(stream, molecule), 0u);
  stream.GetStream().Flush();
  return stream.GetString();
}

inline void ExpectSameGrid(const QZBio::QZReceptorPvt::Grid& a, const QZBio::QZReceptorPvt::Grid& b) {
  // The dimensions are fatal checks because the loop below takes its size from a alone and indexes
  // b with it. A fatal failure leaves only this function; the caller carries on with its next
  // comparison.
  ASSERT_EQ(a.GetXDim(), b.GetXDim());
  ASSERT_EQ(a.GetYDim(), b.GetYDim());
  ASSERT_EQ(a.GetZDim(), b.GetZDim());
  EXPECT_EQ(a.GetSpacing(), b.GetSpacing());
  EXPECT_EQ(a.HasSpacing(), b.HasSpacing());
  EXPECT_EQ(a.GetXMid(), b.GetXMid());
  EXPECT_EQ(a.GetYMid(), b.GetYMid());
  EXPECT_EQ(a.GetZMid(), b.GetZMid());
  // Values must match exactly, with no tolerance, and the first difference ends the loop with its
  // index in the message.
  for (uint32_t i = 0; i < a.GetSize(); ++i) ASSERT_EQ(a.GetValues()[i], b.GetValues()[i]) << i;
}

inline void ExpectSameReceptor(const QZBio::QZReceptorPvt& a, const QZBio::QZReceptorPvt& b) {
  EXPECT_EQ(a.GetReceptorNumber(), b.GetReceptorNumber());
  EXPECT_EQ(a.GetPredicateText(), b.GetPredicateText());
  EXPECT_EQ(a.GetInnerContourLevel(), b.GetInnerContourLevel());
  EXPECT_EQ(a.GetOuterContourLevel(), b.GetOuterContourLevel());
  ExpectSameGrid(a.GetGrid(), b.GetGrid());
  // Features are matched by position, so the same features in another order count as different.
  // Equal sizes must be certain before b is indexed; a mismatch skips the constraints and named
  // grids as well.
  ASSERT_EQ(a.GetFeatureList().size(), b.GetFeatureList().size());
  for (size_t i = 0; i < a.GetFeatureList().size(); ++i) {
    const auto& fa = a.GetFeatureList()[i];
    const auto& fb = b.GetFeatureList()[i];
    EXPECT_EQ(fa.GetName(), fb.GetName());
    EXPECT_EQ(fa.IsEnabled(), fb.IsEnabled());
    EXPECT_EQ(fa.GetSmartsList(), fb.GetSmartsList());
    ASSERT_EQ(fa.GetSphereList().size(), fb.GetSphereList().size());
    for (size_t s = 0; s < fa.GetSphereList().size(); ++s) {
      // Sphere values may differ by up to four units in the last place, unlike grid values, which
      // must be equal.
      EXPECT_FLOAT_EQ(fa.GetSphereList()[s].GetRadius(), fb.GetSphereList()[s].GetRadius());
      EXPECT_FLOAT_EQ(fa.GetSphereList()[s].GetX(), fb.GetSphereList()[s].GetX());
    }
  }
  // Constraints are also paired by index, and their residues are compared field by field so that a
  // failure names the field that differs.
  ASSERT_EQ(a.GetProteinConstraintList().size(), b.GetProteinConstraintList().size());
  for (size_t i = 0; i < a.GetProteinConstraintList().size(); ++i) {
    const auto& ca = a.GetProteinConstraintList()[i];
    const auto& cb = b.GetProteinConstraintList()[i];
    EXPECT_EQ(ca.GetName(), cb.GetName());
    EXPECT_EQ(ca.GetType(), cb.GetType());
    EXPECT_EQ(ca.IsEnabled(), cb.IsEnabled());
    EXPECT_EQ(ca.GetAtomName(), cb.GetAtomName());
    const auto& ra = ca.GetResidue();
    const auto& rb = cb.GetResidue();
    EXPECT_EQ(ra.Name, rb.Name);
    EXPECT_EQ(ra.Occupancy, rb.Occupancy);
    EXPECT_EQ(ra.BFactor, rb.BFactor);
    EXPECT_EQ(ra.ResidueNumber, rb.ResidueNumber);
    EXPECT_EQ(ra.SerialNumber, rb.SerialNumber);
    EXPECT_EQ(ra.ModelNumber, rb.ModelNumber);
    EXPECT_EQ(ra.FragmentNumber, rb.FragmentNumber);
    EXPECT_EQ(ra.SecondaryStructure, rb.SecondaryStructure);
    EXPECT_EQ(ra.AlternateLocation, rb.AlternateLocation);
    EXPECT_EQ(ra.SequenceId, rb.SequenceId);
    EXPECT_EQ(ra.ChainId, rb.ChainId);
    EXPECT_EQ(ra.SubChainId, rb.SubChainId);
    EXPECT_EQ(ra.InsertCode, rb.InsertCode);
    EXPECT_EQ(ra.HetAtom, rb.HetAtom);
  }
  std::vector<std::string> namesA, namesB;
  for (QZSystem::QZIterHandle<std::string> it(a.GetNamedGridNames()); it; ++it) namesA.push_back(**it);
  for (QZSystem::QZIterHandle<std::string> it(b.GetNamedGridNames()); it; ++it) namesB.push_back(**it);
  // The names must agree in iteration order as well as in content. Once they do, walking namesA
  // alone covers both receptors.
  ASSERT_EQ(namesA, namesB);
  for (const std::string& name : namesA) {
    QZBio::QZReceptorPvt::Grid ga, gb;
    a.GetNamedGrid(name, ga);
    b.GetNamedGrid(name, gb);
    ExpectSameGrid(ga, gb);
  }
}

// (tag, title, plain QZB bytes) of every component, lists included, in iteration order.
struct ComponentRow {
  std::string tag;
  std::string title;
  std::string bytes;
  // The bytes are compared in full, so two components with the same tag and title still differ
  // when their molecules do.
  bool operator==(const ComponentRow& other) const {
    return tag == other.tag && title == other.title && bytes == other.bytes;
  }
};

inline std::vector<ComponentRow> Components(const QZBio::QZDesignUnit& unit) {
  std::vector<ComponentRow> rows;
  // The mask has all 32 bits set, so it excludes no component by its bits.
  for (QZSystem::QZIterHandle<QZBio::QZDesignUnitComponent> it(unit.GetComponents(0xFFFFFFFFu)); it;
       ++it) {
    rows.push_back({it->first, it->second.GetTitle(), MoleculeBytes(it->second)});
  }
  return rows;
}

// Flattens the sequence to twelve numbers per transform, nine for the matrix and then three for
// the translation, in sequence order. Two transforms give 24 values, with the second one starting
// at index 12.
inline std::vector<double> TransformValues(const QZChem::QZTransformSequence& sequence) {
  std::vector<double> values;
  for (QZSystem::QZIterHandle<QZChem::QZTransBase> it(QZChem::QZNewTransformIter(sequence)); it;
       ++it) {
    double m[9], t[3];
    it->GetTransform(m, t);
    values.insert(values.end(), m, m + 9);
    values.insert(values.end(), t, t + 3);
  }
  return values;
}

// The checks made directly here are non-fatal, so one run can report several differing fields.
inline void ExpectSameUnit(const QZBio::QZDesignUnit& a, const QZBio::QZDesignUnit& b) {
  const QZBio::QZDesignUnitImpl& ia = a.GetImpl();
  const QZBio::QZDesignUnitImpl& ib = b.GetImpl();
  EXPECT_EQ(ia.GetTitle(), ib.GetTitle());
  EXPECT_EQ(ia.GetComponentTagMap(), ib.GetComponentTagMap());
  // Rows are compared in order, and a failure says only that the lists differ, not which component
  // does.
  EXPECT_TRUE(Components(a) == Components(b));
  EXPECT_EQ(ia.GetTargetComponentId(), ib.GetTargetComponentId());
  EXPECT_EQ(ia.GetSiteResidues(), ib.GetSiteResidues());
  EXPECT_EQ(ia.HasStructureData(), ib.HasStructureData());
  // Structure data is read only when both units have it; a unit lacking it has already failed the
  // check above.
  if (ia.HasStructureData() && ib.HasStructureData()) {
    EXPECT_EQ(MoleculeBytes(ia.GetStructureData()), MoleculeBytes(ib.GetStructureData()));
  }
  // Site quality is compared through its text form, so a difference that the text does not show
  // passes.
  EXPECT_EQ(QZBio::TessiumSiteDataToText(ia.GetSiteQuality()),
            QZBio::TessiumSiteDataToText(ib.GetSiteQuality()));
  // This compares only whether transforms are present; TransformValues supplies the numbers for a
  // test that needs them.
  EXPECT_EQ(ia.HasTransforms(), ib.HasTransforms());
  EXPECT_EQ(ia.GetFlag(), ib.GetFlag());
  EXPECT_EQ(ia.GetSymmetryNumber(), ib.GetSymmetryNumber());
  EXPECT_EQ(ia.GetAltLocation(), ib.GetAltLocation());
  EXPECT_EQ(ia.GetWord(), ib.GetWord());
  EXPECT_EQ(a.HasReceptor(), b.HasReceptor());
  // This runs even when neither unit has a receptor, so it relies on GetReceptor being callable in
  // that state.
  ExpectSameReceptor(a.GetReceptor(), b.GetReceptor());
}

}  // namespace QZDUPayloadTesting

#endif
