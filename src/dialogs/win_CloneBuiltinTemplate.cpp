/*
 * Asks for a built-in template and a name for its clone, and checks the entry while the user
 * types. Event_Open fills the popup; a selection proposes a name, the new text triggers
 * ValidateEntry, and that updates the warning and the Clone button. EntryProblem holds all the
 * rules and serves both this live check and the final one on OK. The window itself creates no
 * template: the caller reads the two names afterwards.
 */
#include "dialogs/win_CloneBuiltinTemplate.h"

#include "dialogs/NameChecks.h"
#include "dialogs/WarningLabel.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "templates/zobTemplates.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/kova_OK_Cancel_Container.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The list is shared with the caller, not copied, so names added to it later count in the next
// check.
win_CloneBuiltinTemplate::win_CloneBuiltinTemplate(std::shared_ptr<QStringList> existingFileNames)
    : pExistingFileNames(std::move(existingFileNames)) {
  setWindowTitle(QStringLiteral("Clone Built In Template"));
  SetPlacement(ScreenFit::Placement::OverParent);
  SetHasCloseBox(false);
  setFixedSize(522, 198);

  pop_Templates = new toolkit::PopupMenu(this);
  pop_Templates->setGeometry(174, 20, 328, 20);
  Label4 = new QLabel(QStringLiteral("Built In Template:"), this);
  Label4->setGeometry(20, 21, 113, 20);
  Label1 = new QLabel(QStringLiteral("New Template Name:"), this);
  Label1->setGeometry(20, 68, 155, 20);
  tf_ClonedTemplateName = new QLineEdit(this);
  tf_ClonedTemplateName->setGeometry(174, 67, 328, 22);
  // The dash is a placeholder that ValidateEntry replaces when the window opens.
  l_Warning = NewColouredLabel(QStringLiteral("-"), 0x670010, this);
  l_Warning->setGeometry(20, 112, 482, 20);
  cc_OK_Cancel = new kova_OK_Cancel_Container(this);
  cc_OK_Cancel->setGeometry(266, 144, 256, 54);

  connect(cc_OK_Cancel, &kova_OK_Cancel_Container::OK_Button_Clicked, this,
          [this] { Guard::Run([this] { cc_OK_Cancel_OK_Button_Clicked(); }); });
  connect(cc_OK_Cancel, &kova_OK_Cancel_Container::Cancel_Button_Clicked, this,
          [this] { Guard::Run([this] { cc_OK_Cancel_Cancel_Button_Clicked(); }); });
  connect(pop_Templates, &QComboBox::currentIndexChanged, this,
          [this] { Guard::Run([this] { pop_Templates_Change(); }); });
  connect(tf_ClonedTemplateName, &QLineEdit::textChanged, this,
          [this] { Guard::Run([this] { tf_ClonedTemplateName_TextChange(); }); });
}

void win_CloneBuiltinTemplate::Event_Open() {
  cc_OK_Cancel->SetOKButtonCaption(QStringLiteral("Clone"));
  zobTemplates::PopulateTemplatesPopup(*pop_Templates, true, false);
  // A change of the selected row runs pop_Templates_Change, which can fill in the name and so
  // validate it as well.
  if (pop_Templates->RowCount() > 0) pop_Templates->SetSelectedIndex(0);
  // Still needed when the popup is empty: then no name is proposed, and this call puts up the
  // warning and disables Clone.
  ValidateEntry();
}

QString win_CloneBuiltinTemplate::NewTemplateName() const { return tf_ClonedTemplateName->text(); }

QString win_CloneBuiltinTemplate::OriginalTemplateName() const {
  const int row = pop_Templates->SelectedIndex();
  // With no row selected the name is empty, which EntryProblem reports as a missing template.
  return row < 0 ? QString() : pop_Templates->RowText(row);
}

void win_CloneBuiltinTemplate::pop_Templates_Change() {
  const QString caption = OriginalTemplateName();
  if (pop_Templates->SelectedIndex() < 0 || NameChecks::IsBlank(caption)) return;
  // A name the user has typed is never replaced.
  if (!NameChecks::IsBlank(tf_ClonedTemplateName->text())) return;
  // Choosing "Basic" proposes "Basic Clone". Setting the text emits textChanged, so the proposal
  // is validated at once. From then on the field is no longer blank, and later selections leave it
  // alone.
  tf_ClonedTemplateName->setText(caption + QStringLiteral(" Clone"));
}

void win_CloneBuiltinTemplate::tf_ClonedTemplateName_TextChange() { ValidateEntry(); }

// Returns the first problem found, or an empty string when the entry is acceptable. The order
// follows the form: template first, then a blank name, forbidden characters and a name already
// taken.
QString win_CloneBuiltinTemplate::EntryProblem() const {
  const QString name = tf_ClonedTemplateName->text();
  if (NameChecks::IsBlank(OriginalTemplateName())) return QStringLiteral("Please select a built in template to clone.");
  if (NameChecks::IsBlank(name)) return QStringLiteral("Please enter a name for the new (cloned) template.");
  if (name.contains(u':') || name.contains(u'/') || name.contains(u'\\'))
    return QStringLiteral("File name cannot include \":\", \"/\", or \"\\\"");
  if (NameChecks::ListHolds(pExistingFileNames, name))
    return QStringLiteral("A file or folder with that name already exists in your custom template folder.");
  return QString();
}

// The warning text, its visibility and the button state all come from the same result, so they
// cannot contradict each other.
void win_CloneBuiltinTemplate::ValidateEntry() {
  const QString problem = EntryProblem();
  l_Warning->setText(problem);
  l_Warning->setVisible(!problem.isEmpty());
  cc_OK_Cancel->SetOKButtonEnabled(problem.isEmpty());
}

void win_CloneBuiltinTemplate::cc_OK_Cancel_OK_Button_Clicked() {
  // Checks again instead of relying on the button state, so an OK that arrives in another way with
  // a bad entry gets the message and the window stays open.
  const QString problem = EntryProblem();
  if (!problem.isEmpty()) {
    MessageBoxes::current().ShowMessage(problem);
    return;
  }
  Process_OK_Button_Clicked();
}

void win_CloneBuiltinTemplate::cc_OK_Cancel_Cancel_Button_Clicked() { Process_Cancel_Button_Clicked(); }
