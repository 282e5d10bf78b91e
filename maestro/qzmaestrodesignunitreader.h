// QZMaestroDesignUnitReader: the entries of a Maestro file as design units, one per call, with the
// atoms split into protein, ligand, solvent and cofactor parts by three replaceable predicates.
#ifndef QZ_MAESTRO_QZMAESTRODESIGNUNITREADER_H
#define QZ_MAESTRO_QZMAESTRODESIGNUNITREADER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "foundation/qzfunctors.h"    // for QZSystem::QZUnaryPredicate
#include "maestro/qzmaestroenums.h"   // for QZMaestro::QZMaestroTag, QZMaestroPerception
#include "maestro/qzmaestroreader.h"  // for QZMaestro::QZMaestroReaderConfig

namespace QZChem {
class QZAtomBase;
}
namespace QZBio {
class QZDesignUnit;
}

namespace QZMaestro {

class QZMaestroDesignUnitReaderImpl;

// Always reads on the calling thread, whatever thread count the configuration names. Moved, never
// copied.
class QZMaestroDesignUnitReader {
 public:
  explicit QZMaestroDesignUnitReader(const std::string& file_name);
  QZMaestroDesignUnitReader(const std::string& file_name, QZMaestroReaderConfig config);
  QZMaestroDesignUnitReader(QZMaestroDesignUnitReader&& other) noexcept;
  QZMaestroDesignUnitReader& operator=(QZMaestroDesignUnitReader&& other) noexcept;
  QZMaestroDesignUnitReader(const QZMaestroDesignUnitReader&) = delete;
  QZMaestroDesignUnitReader& operator=(const QZMaestroDesignUnitReader&) = delete;
  ~QZMaestroDesignUnitReader();

  // The next entry as a design unit replacing du; false at the end, with du untouched.
  bool Read(QZBio::QZDesignUnit& du);

  // The reader keeps a copy; the caller keeps its own predicate.
  void SetLigandPredicate(const QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>& predicate);
  void SetSolventPredicate(const QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>& predicate);
  void SetCofactorPredicate(const QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>& predicate);

  QZMaestroPerception GetPerception() const;
  QZMaestroTag GetTagFormat() const;
  // The converter's bits with the default thread count.
  QZMaestroReaderConfig GetConfig() const;

 private:
  std::unique_ptr<QZMaestroDesignUnitReaderImpl> impl_;
};

// The first entry of the file as a design unit; false, with du untouched, when there is none.
bool QZReadMaestroDesignUnit(const std::string& file_name, QZBio::QZDesignUnit& du,
                             QZMaestroReaderConfig config);
bool QZReadMaestroDesignUnit(const std::string& file_name, QZBio::QZDesignUnit& du);

}  // namespace QZMaestro

#endif
