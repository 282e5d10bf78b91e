// The atom-site tables of the mmCIF writer, written from the structure straight into the output:
// the atom sites (with the author name columns and every formal charge stated) and their
// anisotropic displacements, as gemmi's writer gives them, but with no table of strings in
// between, which for a large structure costs more than all the rest of the document. The document
// holds a place for each table, which its text fills (QZWriteMMCIFDocument).
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFATOMSITES_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFATOMSITES_H

#include <cstddef>        // for size_t
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block, gemmi::cif::Item, gemmi::cif::Loop
#include <gemmi/model.hpp>   // for gemmi::Structure

namespace QZPlatform {
class qzostream;
}

namespace QZChem {

// The sites of every atom of every model, numbered from 1 in that order. The structure must
// outlive the tables and stay as it is.
class QZMMCIFAtomSites {
 public:
  // "_atom_site." and "_atom_site_anisotrop." (the sites with a nonzero displacement, by id).
  enum class Table { Sites, Displacements };

  explicit QZMMCIFAtomSites(const gemmi::Structure& structure);

  size_t Rows(Table table) const { return table == Table::Sites ? sites_ : displacements_; }
  // The model number of the first and of the last site, as a reader takes the column's text; 0
  // when there are no sites or the text is no number.
  long FirstModel() const;
  long LastModel() const;

  // Puts the place of table into block where gemmi's writer puts the table: the loop of its
  // tags, without values. A table without rows gets none, and a stored one is erased.
  void Place(gemmi::cif::Block& block, Table table) const;
  // Whether item is the place of a table, and which.
  static bool IsPlace(const gemmi::cif::Item& item, Table& table);

  // "loop_" and the tags of table, as gemmi begins a loop of at least two rows.
  static std::string LoopHead(Table table);
  // table as gemmi writes a loop of at least two rows: its head (LoopHead), then the rows.
  void Write(QZPlatform::qzostream& out, Table table) const;
  // The rows of the atom sites alone, their ids counted on from lastId, which ends as the last id
  // written.
  void WriteSiteRows(QZPlatform::qzostream& out, long& lastId) const;
  // The rows of the displacements alone appended to text, under the ids of WriteSiteRows from
  // lastId: held back while later models continue the atom sites.
  void AppendDisplacementRows(std::string& text, long lastId) const;
  // table as a gemmi loop: for a table of one row, which gemmi writes as pairs.
  gemmi::cif::Loop Loop(Table table) const;

 private:
  // The values of each row of table in turn, the site ids from firstId on, put into rows (a
  // row text or a loop's values).
  template <typename Sink>
  void PutRows(Table table, long firstId, Sink& rows) const;
  template <typename Sink>
  void PutSites(long firstId, Sink& rows) const;
  template <typename Sink>
  void PutDisplacements(long firstId, Sink& rows) const;

  const gemmi::Structure& structure_;
  // The quoted name of the first entity listing each subchain.
  std::unordered_map<std::string, std::string> entityOfSubchain_;
  size_t sites_ = 0;
  size_t displacements_ = 0;
};

}  // namespace QZChem

#endif
