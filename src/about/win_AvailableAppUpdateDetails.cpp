/*
 * Offers a newer version of the application, showing the running and the available version and
 * either a download button or instructions for pre-release users. The constructor settles which of
 * the two is visible, and that choice also decides whether closing asks for confirmation. A close
 * request goes through closeEvent to Event_CancelClose, which consults two flags: one set by
 * pressing the download button, the other by CloseWithNoWarning.
 */
#include "about/win_AvailableAppUpdateDetails.h"

#include "about/CautionQuestion.h"
#include "about/ClickableLabel.h"
#include "about/DocumentWindowFrame.h"
#include "updateinfo/kova_AppVersionInfo.h"
#include "app/kova_Application.h"
#include "platform/DesktopActions.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

namespace {

QLabel* Label(const QString& text, const QRect& geometry, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  if (bold) {
    QFont heavy = label->font();
    heavy.setBold(true);
    label->setFont(heavy);
  }
  return label;
}

QFrame* Separator(int top, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  // As wide as the window's fixed 688 pixels, so the line runs from edge to edge.
  line->setGeometry(0, top, 688, 4);
  return line;
}

bool StartsWith(const QString& text, const char* prefix) {
  return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

}  // namespace

win_AvailableAppUpdateDetails::win_AvailableAppUpdateDetails(std::shared_ptr<kova_AppVersionInfo> version,
                                                             bool critical, const QString& downloadURL,
                                                             std::shared_ptr<QPixmap> icon,
                                                             const QString& appName) {
  MakeDocumentWindow(*this, QStringLiteral("App Update Available"), {688, 250});
  SetPlacement(ScreenFit::Placement::ParentScreen);

  c_Icon = new QLabel(this);
  c_Icon->setGeometry(20, 20, 64, 64);
  l_MainHeading = Label(QStringLiteral("New update is available for %1"), {112, 35, 556, 20}, this, true);
  c_CriticalIcon = new QLabel(this);
  c_CriticalIcon->setGeometry(112, 62, 32, 32);
  c_CriticalIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  l_CriticalWarning = Label(
      QStringLiteral("This update has critical changes and should be installed as soon as possible."),
      {156, 67, 511, 20}, this, true);
  SetTextColour(*l_CriticalWarning, 0x56000B);
  // Bold Linux fonts can be wider than the line: it wraps beside the icon.
  if (l_CriticalWarning->fontMetrics().horizontalAdvance(l_CriticalWarning->text()) > l_CriticalWarning->width()) {
    l_CriticalWarning->setWordWrap(true);
    // Two lines need more height, so the label moves up 7 pixels and grows to 38. Its middle is
    // then at 79, close to the icon's at 78.
    l_CriticalWarning->setGeometry(156, 60, 511, 38);
  }
  Separator1 = Separator(106, this);
  Label1 = Label(QStringLiteral("Running Version:"), {29, 122, 115, 20}, this);
  l_RunningVersion = Label(QStringLiteral("-"), {164, 122, 247, 20}, this);
  Label2 = Label(QStringLiteral("Available Version:"), {29, 154, 115, 20}, this);
  l_AvailableVersion = Label(QStringLiteral("-"), {164, 154, 247, 20}, this);
  Separator2 = Separator(191, this);
  l_PrereleaseInstructions = Label(
      QStringLiteral("Please follow the directions from your pre-release / beta coordinator to download the latest "
                     "version."),
      {20, 210, 627, 20}, this);
  b_GoToDownloadsPage = new QPushButton(QStringLiteral("Go To Downloads Page"), this);
  b_GoToDownloadsPage->setGeometry(497, 210, 171, 20);
  connect(b_GoToDownloadsPage, &QPushButton::clicked, this,
          [this] { Guard::Run([this] { b_GoToDownloadsPage_Action(); }); });

  // Fills in the name after the heading was created with its %1 placeholder.
  l_MainHeading->setText(l_MainHeading->text().replace(QStringLiteral("%1"), appName));
  pDownloadURL = downloadURL;
  if (icon && !icon->isNull())
    c_Icon->setPixmap(icon->scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

  // A missing version leaves its label's hyphen, and the offer counts as a release.
  bool offerIsPrerelease = false;
  kova_Application* app = kova_Application::Current();
  // The offered version is read only inside this branch, so without a running version both labels
  // keep their hyphens and the download button is shown.
  if (const std::shared_ptr<kova_AppVersionInfo> running = app ? app->RunningAppVersionInfo() : nullptr) {
    l_RunningVersion->setText(running->VersionString());
    if (version) {
      l_AvailableVersion->setText(version->VersionString());
      offerIsPrerelease = version->IsPrerelease();
    }
  }
  c_CriticalIcon->setVisible(critical);
  l_CriticalWarning->setVisible(critical);
  // Exactly one of the two is shown: a pre-release offer gets the instructions, a release the
  // button. Event_CancelClose later reads the button's state to tell the two apart.
  l_PrereleaseInstructions->setVisible(offerIsPrerelease);
  b_GoToDownloadsPage->setVisible(!offerIsPrerelease);
}

void win_AvailableAppUpdateDetails::b_GoToDownloadsPage_Action() {
  // Trimmed first, so blanks around an address do no harm and an address of blanks alone counts as
  // missing.
  const QString address = pDownloadURL.trimmed();
  if (address.isEmpty())
    MessageBoxes::current().ShowMessage(QStringLiteral("Missing download URL."));
  else if (StartsWith(address, "http://") || StartsWith(address, "https://"))
    DesktopActions::current().OpenUrl(QUrl(address));
  else
    MessageBoxes::current().ShowMessage(QStringLiteral("Bad download URL."));
  // Set after a missing or bad address as well, so a user who tried the button is not asked again
  // on closing.
  pDownloadUrlButtonPressedAtLeastOnce = true;
}

// Returns true to keep the window open.
bool win_AvailableAppUpdateDetails::Event_CancelClose(bool appQuitting) {
  // A pre-release offer has no button to press, so there is nothing to warn about. isHidden
  // reports the button's own setting, whereas isVisible would also be false whenever the window
  // itself is not showing.
  if (b_GoToDownloadsPage->isHidden()) return false;
  // These tests come before the question, so quitting, a pressed button or a forced close brings
  // up no message box.
  if (appQuitting || pDownloadUrlButtonPressedAtLeastOnce || pCloseWithNoWarning) return false;
  // Yes means skip the update, so the answer is inverted: Yes lets the close go on, No cancels it.
  return !AskCautionQuestion(kSkipQuestion);
}

void win_AvailableAppUpdateDetails::CloseWithNoWarning() {
  // Must be set before close(), which delivers the close event before it returns.
  pCloseWithNoWarning = true;
  close();
}

// Both a click on the close box and a call of close() arrive here. Accepting the event also
// deletes the window, because of the delete-on-close attribute set in the constructor; ignoring it
// leaves the window open and intact.
void win_AvailableAppUpdateDetails::closeEvent(QCloseEvent* event) {
  kova_Application* app = kova_Application::Current();
  // Without an application object the close is treated as an ordinary one, not as part of
  // quitting.
  const bool keepOpen = Guard::Answer<bool>([&] { return Event_CancelClose(app && app->IsQuitting()); }, false);
  if (keepOpen)
    event->ignore();
  else
    event->accept();
}
