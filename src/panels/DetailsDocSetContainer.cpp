// The documentation-set panel's controls as designed, and the events they
// run.

#include "panels/DetailsDocSetContainer.h"

#include "panels/PanelWidgets.h"
#include "platform/Guard.h"
#include "selection/zobDocSetOptions.h"
#include "toolkit/Anchors.h"
#include "toolkit/ListBox.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/WidthShares.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace PanelWidgets;

namespace {

// The letters name the panel edges a control keeps its distance to, used beside kLT, kLTR and
// kAll. A kRB button follows the bottom right corner, while a kLRB field follows the bottom edge
// and stretches in width.
constexpr Qt::Edges kTR = Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges kRB = Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges kLRB = Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges kLB = Qt::LeftEdge | Qt::BottomEdge;

// Changes a copy of the label's own palette, so its other colours stay. QColor made from a QRgb
// ignores the alpha bits, which is why callers can pass 0xC41313 without a leading FF and still
// get an opaque colour.
void SetTextColour(QLabel* label, QRgb colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(colour));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(colour));
  label->setPalette(palette);
}

// Fixes black on white whatever the system palette is. Setting a colour without a group covers the
// disabled state too, so a field that ApplyTopLevelRow disables keeps these colours and only its
// label turns grey.
QLineEdit* NewField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  field->setPalette(palette);
  return field;
}

// The column count comes from the headings, so `widths` needs one entry for each of them: four
// headings go with "22,*,*,*". The count is set before the headings, which are addressed by column
// index. Selection is single because the panel's commands work on one row, read through ListIndex.
ListBox* NewList(QWidget* parent, const QStringList& headings, const QString& widths) {
  auto* list = new ListBox(parent);
  list->SetColumnCount(int(headings.size()));
  list->SetHasHeading(true);
  for (int column = 0; column < headings.size(); ++column) list->SetHeading(column, headings[column]);
  list->SetColumnWidths(widths);
  list->SetSelectionType(ListBox::SelectionSingle);
  list->SetGridLines(false);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return list;
}

}  // namespace

// The size comes first because the positions in CreateControls are designed for a panel of 698 x
// 759, and the anchors measure against it. Handlers are connected last: connect needs the finished
// controls, and the starting values set during creation then run no handler.
DetailsDocSetContainer::DetailsDocSetContainer(QWidget* parent) : DocSetPanel(parent) {
  resize(698, 759);
  setFocusPolicy(Qt::NoFocus);
  CreateControls();
  ConnectHandlers();
}

// The controls are children of the panel, so Qt deletes them with it; the member pointers own
// nothing.
DetailsDocSetContainer::~DetailsDocSetContainer() = default;

ProgressBar* DetailsDocSetContainer::SourcesProgressBar() const { return pb_Sources; }

// Gives nullptr for a command that has no button offered here, so callers have to check the
// result.
QAbstractButton* DetailsDocSetContainer::CommandButton(Command command) const {
  switch (command) {
    case Command::Build: return b_Build;
    case Command::BuildAndPreview: return b_BuildAndPreview;
    default: return nullptr;
  }
}

// The panel keeps every row of options and both lists within the height a
// main window has at 1280 x 720: the option rows, the top-level rows and
// the frames stand closer than in the first design, the frames end closer
// under their buttons, and the sources list, which seldom holds more than a
// few rows, shows three of them, giving the rest to the list of referenced
// sets.
void DetailsDocSetContainer::CreateControls() {
  // On the heap, because the anchors still have to act on resizes long after this function has
  // returned.
  auto& anchors = *new Anchors(*this);
  // The order of creation is also Qt's default Tab order, so moving a control's lines within this
  // function changes the way the keyboard goes through the panel.
  b_Build = NewButton(this, QStringLiteral("Build"));
  // The numbers are left, top, width and height in the 698 x 759 design. This button ends at 603 +
  // 75 = 678, which leaves 20 to the right edge.
  Place(anchors, b_Build, "b_Build", 603, 14, 75, 20, kLT);
  b_Rename = NewButton(this, QStringLiteral("Rename"));
  Place(anchors, b_Rename, "b_Rename", 16, 14, 80, 20, kLT);
  // The frames are siblings of the controls seen inside them, not their parents. Positions inside
  // a frame are therefore the panel's own, and hiding or disabling a frame would leave its
  // contents as they are.
  GroupBox1 = new QGroupBox(QStringLiteral("Sources"), this);
  // The frame ends at 232 + 175 = 407, 12 under its buttons (375 + 20 = 395) and 12 above the next
  // frame at 419. A change to one of these heights has to be carried through the others.
  Place(anchors, GroupBox1, "GroupBox1", 16, 232, 666, 175, kLTR);
  pop_Templates = new toolkit::PopupMenu(this);
  Place(anchors, pop_Templates, "pop_Templates", 90, 47, 262, 20, kLT);
  Label4 = NewLabel(this, QStringLiteral("Template:"));
  Place(anchors, Label4, "Label4", 16, 48, 71, 20, kLT);
  Label5 = NewLabel(this, QStringLiteral("Style:"));
  Place(anchors, Label5, "Label5", 364, 48, 41, 20, kLT);
  pop_Style = new toolkit::PopupMenu(this);
  Place(anchors, pop_Style, "pop_Style", 414, 47, 264, 20, kLT);
  // The text of this label is data as well as display: BuildOptions takes it as the template name
  // when the popup shows none. It must hold a name or nothing by the time the options are read.
  // The style warning below works the same way.
  l_TemplateWarning = NewLabel(this, QStringLiteral("-"));
  SetTextColour(l_TemplateWarning, 0xC41313);
  Place(anchors, l_TemplateWarning, "l_TemplateWarning", 99, 80, 253, 20, kLT);
  l_StyleWarning = NewLabel(this, QStringLiteral("-"));
  SetTextColour(l_StyleWarning, 0xC41313);
  Place(anchors, l_StyleWarning, "l_StyleWarning", 427, 79, 251, 20, kLT);
  GroupBox2 = new QGroupBox(QStringLiteral("Other Referenced Documentation Sets"), this);
  // This frame and the list in it are the two controls with kAll, so they take up the whole change
  // when the panel's height changes. The rows above stay where they are and the rows below move
  // with the bottom edge.
  Place(anchors, GroupBox2, "GroupBox2", 16, 419, 666, 269, kAll);
  Label1 = NewLabel(this, QStringLiteral("Default referencing path:"));
  Place(anchors, Label1, "Label1", 16, 700, 167, 20, kLB);
  tf_ReferencingPath = NewField(this);
  // Fields are 22 high and labels 20, so a field starts one higher than its label to share its
  // centre line: 699 + 11 and 700 + 10 both give 710.
  Place(anchors, tf_ReferencingPath, "tf_ReferencingPath", 195, 699, 487, 22, kLRB);
  // The source code row, under the referencing path, as close under it as
  // the top-level rows stand to each other.
  cb_ShowSourceCode = new QCheckBox(QStringLiteral("Show Source Code"), this);
  cb_ShowSourceCode->setToolTip(
      QStringLiteral("Show each member's code, and where each item is declared, read from the project when "
                     "the set is built."));
  Place(anchors, cb_ShowSourceCode, "cb_ShowSourceCode", 16, 728, 160, 20, kLB);
  l_SourceLinkAddress = NewLabel(this, QStringLiteral("Source link address:"));
  Place(anchors, l_SourceLinkAddress, "l_SourceLinkAddress", 195, 728, 140, 20, kLB);
  tf_SourceLinkAddress = NewField(this);
  tf_SourceLinkAddress->setToolTip(
      QStringLiteral("Files and lines link to this address followed by the file's path and #L and the line; "
                     "empty: no links."));
  Place(anchors, tf_SourceLinkAddress, "tf_SourceLinkAddress", 340, 727, 342, 22, kLRB);
  cb_UseTopLevelFolder = new QCheckBox(QStringLiteral("Create top level folder:"), this);
  Place(anchors, cb_UseTopLevelFolder, "cb_UseTopLevelFolder", 16, 166, 201, 20, kLT);
  l_TopLevelBreadcrumbName = NewLabel(this, QStringLiteral("Name:"));
  Place(anchors, l_TopLevelBreadcrumbName, "l_TopLevelBreadcrumbName", 241, 199, 45, 20, kLT);
  l_TopLevelFolderName = NewLabel(this, QStringLiteral("Name:"));
  Place(anchors, l_TopLevelFolderName, "l_TopLevelFolderName", 241, 166, 45, 20, kLT);
  // Disabled or enabled with its label by ApplyTopLevelRow, according to the check box of the same
  // row.
  tf_TopLevelBreadcrumbName = NewField(this);
  Place(anchors, tf_TopLevelBreadcrumbName, "tf_TopLevelBreadcrumbName", 298, 198, 380, 22, kLT);
  tf_TopLevelFolderName = NewField(this);
  Place(anchors, tf_TopLevelFolderName, "tf_TopLevelFolderName", 298, 165, 380, 22, kLT);
  cb_CreateTopBreadcrumb = new QCheckBox(QStringLiteral("Create top level breadcrumb:"), this);
  Place(anchors, cb_CreateTopBreadcrumb, "cb_CreateTopBreadcrumb", 16, 198, 221, 20, kLT);
  cb_DocumentConstantInstances = new QCheckBox(QStringLiteral("Document Constant Instances"), this);
  Place(anchors, cb_DocumentConstantInstances, "cb_DocumentConstantInstances", 241, 112, 220, 20, kLT);
  cb_UseMultiMarkdown = new QCheckBox(QStringLiteral("Use MultiMarkdown"), this);
  Place(anchors, cb_UseMultiMarkdown, "cb_UseMultiMarkdown", 16, 112, 160, 20, kLT);
  cb_ShowScope = new QCheckBox(QStringLiteral("Show Item Scope"), this);
  Place(anchors, cb_ShowScope, "cb_ShowScope", 500, 111, 154, 20, kLT);
  // A row of its own under the options above, closer to them than they
  // stand to the warnings; the rows below it make room by closing up too.
  cb_NoLanguageReferenceLinks = new QCheckBox(QStringLiteral("No Links to the Online Language Reference"), this);
  cb_NoLanguageReferenceLinks->setToolTip(
      QStringLiteral("Write the language's built-in types as plain text, for documentation read offline. "
                     "The project's own types still link to their pages."));
  Place(anchors, cb_NoLanguageReferenceLinks, "cb_NoLanguageReferenceLinks", 16, 138, 320, 20, kLT);
  // Beside it, on the same row.
  cb_ReplaceEarlierOutput = new QCheckBox(QStringLiteral("Replace Earlier Output"), this);
  cb_ReplaceEarlierOutput->setToolTip(
      QStringLiteral("Build into the folders of the earlier build in place: unchanged files are not rewritten, "
                     "files no longer made are removed. Off: the earlier output is renamed aside with a time "
                     "stamp."));
  Place(anchors, cb_ReplaceEarlierOutput, "cb_ReplaceEarlierOutput", 364, 138, 220, 20, kLT);
  b_ClearStatus = NewButton(this, QStringLiteral("Clear Status"));
  Place(anchors, b_ClearStatus, "b_ClearStatus", 133, 14, 106, 20, kLT);
  l_TopLevelWarning = NewLabel(this, QStringLiteral("(meant for multiple sources)"));
  QFont small = l_TopLevelWarning->font();
  // Scaled from the label's own font, so it follows the system's text size: 10 points become 8.5.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  l_TopLevelWarning->setFont(small);
  SetTextColour(l_TopLevelWarning, 0x740A0A);
  // UpdateWarnings shows it when the folder box is checked and the list has fewer than two
  // sources.
  l_TopLevelWarning->setVisible(false);
  Place(anchors, l_TopLevelWarning, "l_TopLevelWarning", 72, 180, 167, 20, kLT);
  b_BuildAndPreview = NewButton(this, QStringLiteral("Build and Preview"));
  Place(anchors, b_BuildAndPreview, "b_BuildAndPreview", 448, 14, 143, 20, kLT);
  // Four headings, four widths: 22 for the column with the blank heading and a star for each of
  // the three text columns.
  lb_Sources = NewList(this, {QStringLiteral(" "), QStringLiteral("Name"), QStringLiteral("Display Name"),
                              QStringLiteral("Output Folder Name")},
                       QStringLiteral("22,*,*,*"));
  // The list ends at 259 + 80 = 339, just above the left-out notice at 345. Its right edge, 29 +
  // 640 = 669, is also that of the Review and Edit buttons.
  Place(anchors, lb_Sources, "lb_Sources", 29, 259, 640, 80, kLTR);
  // Shown only while the set leaves out items of sources with new ones.
  l_LeftOut = NewLabel(this, QString());
  // An explicit hide lasts when the panel is shown, which would otherwise show its children too.
  // ShowLeftOut later switches this label and the Review button together.
  l_LeftOut->setVisible(false);
  Place(anchors, l_LeftOut, "l_LeftOut", 29, 345, 500, 20, kLTR);
  b_ReviewLeftOut = NewButton(this, QStringLiteral("Review..."));
  b_ReviewLeftOut->setVisible(false);
  Place(anchors, b_ReviewLeftOut, "b_ReviewLeftOut", 569, 345, 100, 20, kTR);
  lb_OtherReferenced = NewList(this, {QStringLiteral("Name"), QStringLiteral("Path")}, QStringLiteral("50%,50%"));
  Place(anchors, lb_OtherReferenced, "lb_OtherReferenced", 29, 446, 640, 188, kAll);
  b_EditSource = NewButton(this, QStringLiteral("Edit"));
  // Edit and Remove start disabled because a new list has no selected row for them to act on. Add
  // needs no row and stays enabled.
  b_EditSource->setEnabled(false);
  Place(anchors, b_EditSource, "b_EditSource", 592, 375, 77, 20, kTR);
  b_RemoveSource = NewButton(this, QStringLiteral("Remove"));
  b_RemoveSource->setEnabled(false);
  Place(anchors, b_RemoveSource, "b_RemoveSource", 492, 375, 80, 20, kTR);
  b_AddSource = NewButton(this, QStringLiteral("Add"));
  Place(anchors, b_AddSource, "b_AddSource", 390, 375, 80, 20, kTR);
  b_EditReferenced = NewButton(this, QStringLiteral("Edit"));
  b_EditReferenced->setEnabled(false);
  Place(anchors, b_EditReferenced, "b_EditReferenced", 592, 656, 77, 20, kRB);
  b_RemoveReferenced = NewButton(this, QStringLiteral("Remove"));
  b_RemoveReferenced->setEnabled(false);
  Place(anchors, b_RemoveReferenced, "b_RemoveReferenced", 492, 656, 80, 20, kRB);
  b_AddReferenced = NewButton(this, QStringLiteral("Add"));
  Place(anchors, b_AddReferenced, "b_AddReferenced", 390, 656, 80, 20, kRB);
  // Shares the row of the source buttons: it ends at 36 + 324 = 360, before Add at 390. It stays
  // hidden here and is handed out through SourcesProgressBar, so the value 50 is only a starting
  // one.
  pb_Sources = new toolkit::ProgressBar(this);
  pb_Sources->setRange(0, 100);
  pb_Sources->setValue(50);
  pb_Sources->setVisible(false);
  Place(anchors, pb_Sources, "pb_Sources", 36, 375, 324, 20, kLT);

  // The frames are drawn behind the controls that lie inside them.
  GroupBox1->lower();
  GroupBox2->lower();

  // Comes after the last Place, since it needs the controls to exist and to stand at their
  // designed positions.
  SpreadTopRows();
}

void DetailsDocSetContainer::SpreadTopRows() {
  // The buttons and the template and style rows span the panel at every
  // width, in their designed order: Rename and Clear Status keep to the
  // left edge, the build buttons to the right one, and the two popups (with
  // the warnings under them) share what is between, half each. Their
  // left-top anchors leave them where these put them.
  auto& shares = *new WidthShares(*this);
  // The first number is the part of the panel's extra width that moves the control to the right,
  // the second the part that widens it. With 1.0 and 0.0 the build buttons move by all of it and
  // keep their size.
  for (QWidget* control : {static_cast<QWidget*>(b_BuildAndPreview), static_cast<QWidget*>(b_Build)})
    shares.Add(*control, 1.0, 0.0);
  // In a panel 100 wider than designed, this popup grows from 262 to 312 and ends at 402. The
  // style label moves from 364 to 414, and the style popup starts at 464 and grows to 314, ending
  // at 778. The gaps between them and the 20 at the right edge stay as designed. The two parts of
  // a row must add up to 1 for that to hold.
  shares.Add(*pop_Templates, 0.0, 0.5);
  shares.Add(*l_TemplateWarning, 0.0, 0.5);
  shares.Add(*Label5, 0.5, 0.0);
  shares.Add(*pop_Style, 0.5, 0.5);
  shares.Add(*l_StyleWarning, 0.5, 0.5);
}

void DetailsDocSetContainer::ConnectHandlers() {
  // Turns a member handler into a slot without parameters that runs it through Guard::Run; Qt
  // drops the arguments of signals such as clicked(bool) for it. Both lambdas copy the handler
  // pointer, because `guarded` has returned long before the signal comes. Passing the panel as
  // context to connect ends the connections when the panel is destroyed.
  auto guarded = [this](void (DetailsDocSetContainer::*handler)()) {
    return [this, handler] { Guard::Run([this, handler] { (this->*handler)(); }); };
  };
  connect(b_Build, &QPushButton::clicked, this, guarded(&DetailsDocSetContainer::b_Build_Action));
  connect(b_BuildAndPreview, &QPushButton::clicked, this,
          guarded(&DetailsDocSetContainer::b_BuildAndPreview_Action));
  connect(b_Rename, &QPushButton::clicked, this, guarded(&DetailsDocSetContainer::b_Rename_Action));
  connect(b_ClearStatus, &QPushButton::clicked, this, guarded(&DetailsDocSetContainer::b_ClearStatus_Action));
  // This signal also comes when code moves the selection, as can happen while Setup and Open fill
  // or set the popups. pLoading is true for that time, which tells such a change from one by the
  // user.
  connect(pop_Templates, &QComboBox::currentIndexChanged, this,
          guarded(&DetailsDocSetContainer::pop_Templates_Change));
  connect(pop_Style, &QComboBox::currentIndexChanged, this, guarded(&DetailsDocSetContainer::pop_Style_Change));
  // The top-level rows follow every setting of their boxes, by code too.
  connect(cb_UseTopLevelFolder, &QCheckBox::toggled, this,
          guarded(&DetailsDocSetContainer::cb_UseTopLevelFolder_Action));
  connect(cb_CreateTopBreadcrumb, &QCheckBox::toggled, this,
          guarded(&DetailsDocSetContainer::cb_CreateTopBreadcrumb_Action));
  connect(lb_Sources, &ListBox::change, this, guarded(&DetailsDocSetContainer::lb_Sources_Change));
  // A double-click runs the same EditSelectedSource as the Edit button, so both ways in stay
  // alike.
  connect(lb_Sources, &ListBox::doubleClick, this, guarded(&DetailsDocSetContainer::lb_Sources_DoubleClick));
  connect(b_AddSource, &QPushButton::clicked, this, guarded(&DetailsDocSetContainer::b_AddSource_Action));
  connect(b_RemoveSource, &QPushButton::clicked, this, guarded(&DetailsDocSetContainer::b_RemoveSource_Action));
  connect(b_EditSource, &QPushButton::clicked, this, guarded(&DetailsDocSetContainer::b_EditSource_Action));
  // Opens the editor for the first listed source that has a left-out count, not for the row
  // selected at the time.
  connect(b_ReviewLeftOut, &QPushButton::clicked, this, guarded(&DetailsDocSetContainer::b_ReviewLeftOut_Action));
  connect(lb_OtherReferenced, &ListBox::change, this, guarded(&DetailsDocSetContainer::lb_OtherReferenced_Change));
  connect(lb_OtherReferenced, &ListBox::doubleClick, this,
          guarded(&DetailsDocSetContainer::lb_OtherReferenced_DoubleClick));
  connect(b_AddReferenced, &QPushButton::clicked, this, guarded(&DetailsDocSetContainer::b_AddReferenced_Action));
  connect(b_RemoveReferenced, &QPushButton::clicked, this,
          guarded(&DetailsDocSetContainer::b_RemoveReferenced_Action));
  connect(b_EditReferenced, &QPushButton::clicked, this, guarded(&DetailsDocSetContainer::b_EditReferenced_Action));
}

// Fills the template popup with pLoading set, so that changes of its selection count as loading.
// Setup does not call BuildTemplatesMenu itself, so the rows should be there before it selects a
// stored template.
void DetailsDocSetContainer::Open() {
  pLoading = true;
  BuildTemplatesMenu();
  pLoading = false;
}
