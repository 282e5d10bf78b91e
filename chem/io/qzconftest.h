// Conformer tests: how a multi-conformer read decides whether consecutive records are conformers of
// one molecule, and how a record joins the molecule.
#ifndef QZ_CHEM_IO_QZCONFTEST_H
#define QZ_CHEM_IO_QZCONFTEST_H

namespace QZChem {

class QZMCMolBase;
class QZMolBase;

class QZConfTestBase {
 public:
  virtual ~QZConfTestBase() = default;
  // Whether record is a further conformer of mol. The read calls it once with (record, record)
  // before the first join, so that a test may remember the reference.
  virtual bool IsConformerOf(const QZMolBase& mol, const QZMolBase& record) = 0;
  // False: every record is a molecule of its own, and reads never look at the next record.
  virtual bool JoinsRecords() const { return true; }
  virtual bool AddConformer(QZMCMolBase& mol, const QZMolBase& record) = 0;
  virtual QZConfTestBase* CreateCopy() const = 0;
};

// One record, one molecule.
class QZDefaultConfTest : public QZConfTestBase {
 public:
  bool IsConformerOf(const QZMolBase& mol, const QZMolBase& record) override;
  bool JoinsRecords() const override { return false; }
  // False for an empty record. An empty mol copies the record, with an empty title and of its
  // generic data only the MDL parity and the groups; otherwise the record's coordinates become a
  // new conformer.
  bool AddConformer(QZMCMolBase& mol, const QZMolBase& record) override;
  QZConfTestBase* CreateCopy() const override { return new QZDefaultConfTest(*this); }
};

}  // namespace QZChem

#endif
