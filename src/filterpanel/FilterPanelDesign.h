#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

// Where the filter panel's controls go and what they say: the panel, its two
// buttons and its tab panel; per page the tab caption, the top line (kind
// label, master popup, Propagate button) and the column headers; per page
// and member kind the row label and the popup of each scope column. Every
// place is in the panel's own coordinates, tab pages included.
//
// Which popups a page has comes from the filter keys (FilterKeys.h); this
// table only places them.
namespace FilterPanelDesign {

inline constexpr QSize kPanelSize{673, 685};

inline constexpr QRect kRenameButton{9, 14, 80, 20};
inline constexpr QRect kRevertButton{569, 14, 95, 20};
inline constexpr QRect kTabPanel{9, 46, 655, 627};

// The top line of every page.
inline constexpr QRect kMasterPopup{223, 105, 131, 20};
inline constexpr QRect kPropagateButton{379, 105, 93, 20};

struct Header {
  QString caption;
  QRect place;
};

struct Page {
  int number;              // 1 to 8, the tab order
  QString tabCaption;      // "Classes"
  QString kindCode;        // "Class": the key's kind code
  QString kindLabel;       // "Classes:"
  QRect kindLabelPlace;    // bold, left of the master popup
  QString propagateButton; // "b_PropagateClass"
  QList<Header> headers;   // none on Interfaces
};

// The eight pages in tab order.
const QList<Page>& Pages();

// One member row of a page: its label and the popup of each scope column
// (public or global, protected, private); a null rect where the page has
// no place for that column.
struct RowPlace {
  QString caption;
  QRect label;
  std::array<QRect, 3> popups;
};

// The row of the member code on the page. Raises RuntimeException when the
// design has no such row.
RowPlace PlaceOfRow(const Page& page, const QString& memberCode);

// The scope column a scope code goes in: 0 for "Pub" and "Glob", 1 "Prot",
// 2 "Priv"; -1 for any other code.
int ColumnOfScope(const QString& scopeCode);

}  // namespace FilterPanelDesign
