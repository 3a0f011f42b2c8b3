#include "appwindows/ZobrinWindows.h"

#include "app/App.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/win_CloneBuiltinTemplate.h"
#include "dialogs/win_ConfirmChangeDatabase.h"
#include "dialogs/win_CreateOrLocate.h"
#include "dialogs/win_Preferences.h"
#include "dialogs/win_TemplateProblems.h"
#include "dialogs/win_TextViewer.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"

ZobrinWindows::ZobrinWindows() {
  DialogHooks::SetShowHelp([] {
    if (App* app = App::Instance()) app->ShowHelp();
  });
}

ZobrinWindows::~ZobrinWindows() { DialogHooks::SetShowHelp(nullptr); }

bool ZobrinWindows::AskCreateOrLocate(int& choice) {
  auto window = CreateWindow<win_CreateOrLocate>();
  ModalRunner::Run(*window);
  if (!window->WasContinue()) return false;
  choice = window->Choice();
  return true;
}

bool ZobrinWindows::ConfirmChangeDatabase(const QString& nativePath) {
  auto window = CreateWindow<win_ConfirmChangeDatabase>();
  return window->SetupAndShowModal(nativePath) && window->WasYes();
}

bool ZobrinWindows::EditPreferences(FileLocation& folder) {
  auto window = CreateWindow<win_Preferences>();
  window->SetTemplatesFolder(folder);
  ModalRunner::Run(*window);
  if (!window->WasSave()) return false;
  folder = window->GetTemplatesFolder();
  return true;
}

bool ZobrinWindows::AskCloneBuiltInTemplate(const QStringList& existingNames, CloneChoice& choice) {
  auto window = CreateWindow<win_CloneBuiltinTemplate>(std::make_shared<QStringList>(existingNames));
  ModalRunner::Run(*window);
  if (!window->WasOK()) return false;
  choice.originalName = window->OriginalTemplateName();
  choice.newName = window->NewTemplateName();
  return true;
}

void ZobrinWindows::ShowTemplateProblems(const QList<TemplateProblem>& problems) {
  auto window = CreateWindow<win_TemplateProblems>();
  for (const TemplateProblem& row : problems) {
    if (row.builtIn)
      window->AddBuiltInTemplateProblem(row.name, row.problem);
    else
      window->AddCustomTemplateProblem(row.name, row.problem);
  }
  ModalRunner::Run(*window);
}

void ZobrinWindows::ShowText(const QString& title, const QString& text) {
  auto window = CreateWindow<win_TextViewer>();
  window->SetupAndShowModal(title, text);
}
