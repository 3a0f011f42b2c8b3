/*
 * Turns constant tables of pixel positions into pages, column headers and member rows. The page
 * list is built from kPages on first use and then shared. For a row, PlaceOfRow turns the page
 * number into a grid and the member code into its index in kRowCaptions, then takes the vertical
 * places from kRowHeights and the horizontal ones from kColumnPlaces. The tables are joined by
 * code and position, so a new row needs a caption, a height under each grid that shows it, and a
 * run of columns that covers it.
 */
#include "filterpanel/FilterPanelDesign.h"

#include "platform/RuntimeException.h"
#include "platform/TextCase.h"

namespace FilterPanelDesign {

namespace {

// The four arrangements of member rows: the five window and web kinds share
// one.
enum class Grid { Classes, Interfaces, Modules, WindowKinds };

inline constexpr int kHeight = 20;
inline constexpr int kPopupWidth = 131;

// Row captions and label widths, in the rows' order down a page.
struct RowCaption {
  const char* memberCode;
  const char* caption;
  int width;
};

// The index here is also the scale on which kColumnPlaces measures its runs, so inserting or
// moving an entry can change which rows a run covers.
constexpr std::array<RowCaption, 14> kRowCaptions{{
    {"ComProp", "Computed Properties:", 151},
    {"Const", "Constants:", 100},
    {"Del", "Delegates:", 81},
    {"Enum", "Enumerations:", 100},
    {"EventDef", "Event Definitions:", 121},
    {"EventHand", "Event Handlers:", 110},
    {"ExtMeth", "External Methods:", 121},
    {"MenHand", "Menu Handlers:", 100},
    {"Meth", "Methods:", 100},
    {"Prop", "Properties:", 100},
    {"ShComProp", "Shared Computed Properties:", 197},
    {"ShMeth", "Shared Methods:", 121},
    {"ShProp", "Shared Properties:", 128},
    {"Struct", "Structures:", 128},
}};

// The heights of a grid's rows: the label's y, the popups' y, and the
// private column's popup y where it stands apart (0: with the others).
struct RowHeight {
  Grid grid;
  const char* memberCode;
  int labelY;
  int popupY;
  int privatePopupY = 0;
};

// A member code left out under a grid means that its pages have no such row, and PlaceOfRow throws
// for it, as for ExtMeth under WindowKinds.
constexpr RowHeight kRowHeights[] = {
    {Grid::Classes, "ComProp", 181, 182},
    {Grid::Classes, "Const", 214, 215},
    {Grid::Classes, "Del", 246, 246},
    {Grid::Classes, "Enum", 279, 279},
    {Grid::Classes, "EventDef", 313, 313},
    {Grid::Classes, "EventHand", 345, 345},
    {Grid::Classes, "ExtMeth", 377, 377},
    {Grid::Classes, "MenHand", 409, 409},
    {Grid::Classes, "Meth", 441, 441},
    {Grid::Classes, "Prop", 474, 474},
    {Grid::Classes, "ShComProp", 505, 506},
    {Grid::Classes, "ShMeth", 540, 540},
    {Grid::Classes, "ShProp", 573, 573},
    {Grid::Classes, "Struct", 605, 605},

    {Grid::Interfaces, "ExtMeth", 182, 182},
    {Grid::Interfaces, "Meth", 216, 216},

    {Grid::Modules, "ComProp", 181, 182},
    {Grid::Modules, "Const", 214, 215},
    {Grid::Modules, "Del", 246, 246},
    {Grid::Modules, "Enum", 279, 279},
    {Grid::Modules, "ExtMeth", 312, 312, 314},
    {Grid::Modules, "Meth", 346, 346},
    {Grid::Modules, "Prop", 379, 379},
    {Grid::Modules, "Struct", 411, 411},

    {Grid::WindowKinds, "ComProp", 181, 182},
    {Grid::WindowKinds, "Const", 214, 215},
    {Grid::WindowKinds, "Del", 246, 246},
    {Grid::WindowKinds, "Enum", 279, 279},
    {Grid::WindowKinds, "EventDef", 313, 313},
    {Grid::WindowKinds, "EventHand", 345, 345},
    {Grid::WindowKinds, "MenHand", 377, 377},
    {Grid::WindowKinds, "Meth", 409, 409},
    {Grid::WindowKinds, "Prop", 442, 442},
    {Grid::WindowKinds, "ShComProp", 473, 474},
    {Grid::WindowKinds, "ShMeth", 508, 508},
    {Grid::WindowKinds, "ShProp", 541, 541},
    {Grid::WindowKinds, "Struct", 573, 573},
};

// The x of a run of rows (first to last member code, inclusive, in the
// order of kRowCaptions): the label's and each scope column's (0: the page
// has no such column there).
struct ColumnPlaces {
  Grid grid;
  const char* firstMember;
  const char* lastMember;
  int labelX;
  std::array<int, 3> popupX;
};

// Runs of one grid must not overlap, since PlaceOfRow keeps the last match. Under WindowKinds the
// run from ExtMeth to MenHand spans indexes 6 and 7, but only MenHand has a height there, and the
// zeros leave it a single popup.
constexpr ColumnPlaces kColumnPlaces[] = {
    {Grid::Classes, "ComProp", "Struct", 18, {223, 373, 524}},
    {Grid::Interfaces, "ComProp", "Struct", 18, {223, 0, 0}},
    {Grid::Modules, "ComProp", "ExtMeth", 19, {224, 373, 522}},
    {Grid::Modules, "MenHand", "Prop", 18, {223, 372, 521}},
    {Grid::Modules, "ShComProp", "Struct", 19, {224, 373, 522}},
    {Grid::WindowKinds, "ComProp", "EventHand", 19, {224, 373, 522}},
    {Grid::WindowKinds, "ExtMeth", "MenHand", 18, {223, 0, 0}},
    {Grid::WindowKinds, "Meth", "Struct", 18, {223, 372, 521}},
};

// Chooses the caption over the first column; None leaves the page without headers, and the other
// two captions do not depend on it.
enum class Headers { None, Public, Global };

struct PageDesign {
  const char* tabCaption;
  const char* kindCode;
  const char* kindLabel;
  int kindLabelWidth;
  const char* propagateButton;
  Grid grid;
  Headers headers;
  // Read only when headers is not None, so the Interfaces entry can leave it zeroed.
  std::array<int, 3> headerX;
};

// An entry's position sets its page number, starting at 1, and GridOf indexes back by that number,
// so reordering entries renumbers the pages.
constexpr std::array<PageDesign, 8> kPages{{
    {"Classes", "Class", "Classes:", 63, "b_PropagateClass", Grid::Classes, Headers::Public, {226, 375, 524}},
    {"Interfaces", "Int", "Interfaces:", 81, "b_PropagateInterface", Grid::Interfaces, Headers::None, {}},
    {"Modules", "Mod", "Modules:", 78, "b_PropagateModule", Grid::Modules, Headers::Global, {227, 376, 525}},
    {"Windows", "Win", "Windows:", 78, "b_PropagateWindow", Grid::WindowKinds, Headers::Public, {227, 376, 525}},
    {"Containers", "CC", "Container Controls:", 144, "b_PropagateCC", Grid::WindowKinds, Headers::Public,
     {227, 376, 525}},
    {"Web Pages", "WP", "Web Pages:", 144, "b_PropagateWP", Grid::WindowKinds, Headers::Public, {227, 376, 525}},
    {"Web Dialogs", "WD", "Web Dialogs:", 144, "b_PropagateWD", Grid::WindowKinds, Headers::Public,
     {227, 376, 525}},
    {"Web Containers", "WC", "Web Containers:", 144, "b_PropagateWC", Grid::WindowKinds, Headers::Public,
     {227, 376, 525}},
}};

// The kind label's top line and the headers' heights.
inline constexpr QPoint kKindLabelAt{18, 106};
inline constexpr int kFirstHeaderY = 148;
inline constexpr int kFirstHeaderWidth = 53;
inline constexpr int kOtherHeaderY = 147;
inline constexpr int kOtherHeaderWidth = 80;

QList<Header> HeadersOf(const PageDesign& design) {
  if (design.headers == Headers::None) return {};
  const QString first = design.headers == Headers::Global ? QStringLiteral("Global:") : QStringLiteral("Public:");
  return {
      {first, QRect(design.headerX[0], kFirstHeaderY, kFirstHeaderWidth, kHeight)},
      {QStringLiteral("Protected:"), QRect(design.headerX[1], kOtherHeaderY, kOtherHeaderWidth, kHeight)},
      {QStringLiteral("Private:"), QRect(design.headerX[2], kOtherHeaderY, kOtherHeaderWidth, kHeight)},
  };
}

QList<Page> MakePages() {
  QList<Page> pages;
  int number = 0;
  for (const PageDesign& design : kPages) {
    pages.append({++number, QString::fromLatin1(design.tabCaption), QString::fromLatin1(design.kindCode),
                  QString::fromLatin1(design.kindLabel),
                  QRect(kKindLabelAt, QSize(design.kindLabelWidth, kHeight)),
                  QString::fromLatin1(design.propagateButton), HeadersOf(design)});
  }
  return pages;
}

// Needs a number from 1 to 8 and does not check it; PlaceOfRow tests the range before calling.
Grid GridOf(const Page& page) { return kPages[page.number - 1].grid; }

// The member code's position in kRowCaptions; -1 for an unknown code.
int RowOrder(const QString& memberCode) {
  for (int i = 0; i < int(kRowCaptions.size()); ++i)
    if (memberCode == QLatin1String(kRowCaptions[i].memberCode)) return i;
  return -1;
}

}  // namespace

const QList<Page>& Pages() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // between calls.
  static const QList<Page> pages = MakePages();
  return pages;
}

int ColumnOfScope(const QString& scopeCode) {
  if (scopeCode == QLatin1String("Pub") || scopeCode == QLatin1String("Glob")) return 0;
  if (scopeCode == QLatin1String("Prot")) return 1;
  if (scopeCode == QLatin1String("Priv")) return 2;
  return -1;
}

RowPlace PlaceOfRow(const Page& page, const QString& memberCode) {
  const int order = RowOrder(memberCode);
  // Both tests come before any indexing: the page number indexes kPages and order indexes
  // kRowCaptions, so a bad value would read outside the arrays.
  if (page.number < 1 || page.number > int(kPages.size()) || order < 0)
    throw RuntimeException(QStringLiteral("No filter panel row for ") + memberCode);
  const Grid grid = GridOf(page);
  const RowHeight* height = nullptr;
  for (const RowHeight& candidate : kRowHeights)
    if (candidate.grid == grid && memberCode == QLatin1String(candidate.memberCode)) height = &candidate;
  const ColumnPlaces* columns = nullptr;
  // The run is chosen by index range. Prop on the Modules page has order 9, which lies in the run
  // from MenHand (7) to Prop (9), so its label goes at x 18 and its popups at 223, 372 and 521. A
  // misspelt first code would count as -1 and stretch its run up to the first row.
  for (const ColumnPlaces& candidate : kColumnPlaces)
    if (candidate.grid == grid && RowOrder(QString::fromLatin1(candidate.firstMember)) <= order &&
        order <= RowOrder(QString::fromLatin1(candidate.lastMember)))
      columns = &candidate;
  // A known code can still lack a row on this page: for Const on Interfaces the run covers it but
  // no height matches.
  if (height == nullptr || columns == nullptr)
    throw RuntimeException(QStringLiteral("No filter panel row for ") + memberCode + QStringLiteral(" on ") +
                           page.tabCaption);

  const RowCaption& caption = kRowCaptions[order];
  RowPlace place;
  place.caption = QString::fromLatin1(caption.caption);
  place.label = QRect(columns->labelX, height->labelY, caption.width, kHeight);
  for (int column = 0; column < 3; ++column) {
    // Skipping leaves the default QRect, which is null and marks the column as absent.
    if (columns->popupX[column] == 0) continue;
    // ExtMeth on Modules gets popups at y 312, 312 and 314; a row whose privatePopupY is 0 uses
    // popupY in all three columns.
    const int y = column == 2 && height->privatePopupY != 0 ? height->privatePopupY : height->popupY;
    place.popups[column] = QRect(columns->popupX[column], y, kPopupWidth, kHeight);
  }
  return place;
}

}  // namespace FilterPanelDesign
