/*
 * Answers the application's requests for windows with simple dialogs, message boxes and two small
 * window classes. Questions go through a modal kova_Dialog, and the caption it returns is compared
 * with the captions set on its buttons, so both must stay the same text. Methods with an output
 * argument fill it just before returning true and leave it alone otherwise. Plain texts and lists
 * go to the current MessageBoxes object, and the folder question to the current FileDialogs
 * object.
 */
#include "support/StandInWindows.h"

#include "app/AppResources.h"
#include "support/StandInDatabaseWindow.h"
#include "support/StandInSplash.h"
#include "app/kova_Application.h"
#include "platform/AppIdentity.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "templates/zobTemplates.h"
#include "toolkit/kova_Dialog.h"

#include <QGuiApplication>
#include <QScreen>

DatabaseWindow* StandInWindows::NewDatabaseWindow() { return new StandInDatabaseWindow(); }

QWidget* StandInWindows::ShowSplash() {
  auto* splash = new StandInSplash();
  // The splash fixed its size in its constructor, so it can be centred before it is shown. On an
  // available area of 1920 by 1080 at the origin, a 320 by 240 splash moves to (959, 539) - (159,
  // 119) = (800, 420). Without a screen it is shown unplaced.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    splash->move(screen->availableGeometry().center() - splash->rect().center());
  splash->show();
  return splash;
}

bool StandInWindows::IsSplash(const QWidget* window) const {
  // A null window gives false, since qobject_cast passes null through.
  return qobject_cast<const StandInSplash*>(window) != nullptr;
}

void StandInWindows::ShowAbout() {
  const kova_Application* app = kova_Application::Current();
  const AppVersion version = AppIdentity::version();
  const QString name = app ? app->GetDisplayName() : AppIdentity::displayName();
  // The arg calls bind to the literal alone, before the name is joined on, so a percent sign in
  // the name is never taken for a placeholder.
  kova_Dialog about(0, name + QStringLiteral(" %1.%2.%3").arg(version.major).arg(version.minor).arg(version.bug),
                    app ? QStringLiteral("\u00A9 ") + app->GetCopyRightYearsText() + QLatin1Char(' ') +
                              app->GetCompanyName() + QLatin1Char('\n') + app->GetCompanyURL()
                        : QString());
  about.ShowModal();
}

// Sets choice to 0 for create and 1 for locate. Any other answer, Cancel included, returns false
// with choice untouched, so callers must test the result before reading it.
bool StandInWindows::AskCreateOrLocate(int& choice) {
  kova_Dialog question(3, QStringLiteral("Create or Locate Database"),
                       QStringLiteral("Zobrin keeps its work in a database. Create a new one, or locate one "
                                      "you made before."));
  question.SetButtons(kCreateCaption, kCancelCaption, kLocateCaption);
  const QString answer = question.ShowModalWithAnswer();
  if (answer == kCreateCaption) {
    choice = 0;
    return true;
  }
  if (answer == kLocateCaption) {
    choice = 1;
    return true;
  }
  return false;
}

AppWindows::ChangeAnswer StandInWindows::ConfirmChangeDatabase(const QString& nativePath) {
  kova_Dialog question(3, QStringLiteral("Do you want to set this database as your default (and open it)?"),
                       nativePath);
  question.SetButtons(QStringLiteral("Yes"), QStringLiteral("No"), QString());
  // Anything but the Yes caption counts as No, so an unexpected answer never changes the default
  // database.
  return question.ShowModalWithAnswer() == QStringLiteral("Yes") ? ChangeAnswer::Yes : ChangeAnswer::No;
}

bool StandInWindows::EditPreferences(FileLocation& folder, QString& /*referenceURL*/) {
  // Only the folder chooser: a folder chosen counts as Save, and the
  // address stays.
  const QString chosen = FileDialogs::current().ChooseFolder(QString());
  if (chosen.isEmpty()) return false;
  const FileLocation location(chosen);
  // The chosen path must be an existing folder; otherwise the caller's folder keeps its old value
  // and the result is false, just as for Cancel.
  if (!location.exists() || !location.isFolder()) return false;
  folder = location;
  return true;
}

bool StandInWindows::AskCloneBuiltInTemplate(const QStringList& existingNames, CloneChoice& choice) {
  const QString original = zobTemplates::kBuiltInTemplateDisplayName;
  const QString proposed = original + QStringLiteral(" Clone");
  kova_Dialog question(3, QStringLiteral("Clone \"") + original + QStringLiteral("\" as \"") + proposed +
                              QStringLiteral("\"?"),
                       existingNames.contains(proposed, Qt::CaseInsensitive)
                           ? QStringLiteral("An item of that name is already in the custom templates folder.")
                           : QString());
  question.SetButtons(QStringLiteral("Clone"), QStringLiteral("Cancel"), QString());
  // The name is checked again after the answer: when the proposed name is taken, in any letter
  // case, even pressing Clone returns false. The dialog's second text has then already told the
  // user why.
  if (question.ShowModalWithAnswer() != QStringLiteral("Clone") ||
      existingNames.contains(proposed, Qt::CaseInsensitive))
    return false;
  choice.originalName = original;
  choice.newName = proposed;
  return true;
}

void StandInWindows::ShowTemplateProblems(const QList<TemplateProblem>& problems) {
  QStringList rows;
  // One line per problem, with tabs between origin, name and problem text. An empty list still
  // shows the heading.
  for (const TemplateProblem& row : problems)
    rows << (row.builtIn ? QStringLiteral("Built In") : QStringLiteral("Custom")) + QLatin1Char('\t') + row.name +
                QLatin1Char('\t') + row.problem;
  MessageBoxes::current().ShowMessage(QStringLiteral("Template Problems\n\n") + rows.join(QLatin1Char('\n')));
}

void StandInWindows::ShowText(const QString& title, const QString& text) {
  MessageBoxes::current().ShowMessage(title + QStringLiteral("\n\n") + text);
}

void StandInWindows::ShowCredits() {
  MessageBoxes::current().ShowMessage(QStringLiteral("Credits\n\n") + AppResources::multimarkdownlicense());
}
