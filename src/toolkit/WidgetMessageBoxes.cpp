/*
 * Builds a message box from a request, runs it through ModalRunner and answers with the caption of
 * the button that was pressed. ShowMessage and ShowBox both lead to ShowBoxHere, which must run on
 * the application's thread because it creates widgets; ShowBox sees to that.
 */
#include "toolkit/WidgetMessageBoxes.h"

#include "platform/AppIdentity.h"
#include "toolkit/DialogParent.h"
#include "toolkit/ModalRunner.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace {

QMessageBox::Icon IconFor(int code) {
  switch (code) {
    case 0: return QMessageBox::Information;
    case 1: return QMessageBox::Warning;
    case 2: return QMessageBox::Critical;
    case 3: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

void WidgetMessageBoxes::ShowMessage(const QString& text) {
  MessageBoxRequest request;
  request.message = text;
  ShowBox(request);
}

QString WidgetMessageBoxes::ShowBox(const MessageBoxRequest& request) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object no box can be shown, and the answer is empty.
  if (!app) return QString();
  if (QThread::currentThread() == app->thread()) return ShowBoxHere(request);
  QString answer;
  // The blocking call returns only after the lambda has run, so it may capture the local answer
  // and the request by reference. On the application's own thread it would deadlock, hence the
  // direct call above.
  QMetaObject::invokeMethod(
      app, [&] { answer = ShowBoxHere(request); }, Qt::BlockingQueuedConnection);
  return answer;
}

QString WidgetMessageBoxes::ShowBoxHere(const MessageBoxRequest& request) {
  // An untitled window would be named by the window system after the
  // executable, in lower case; the boxes carry the product's name instead.
  const QString title = request.title.isEmpty() ? AppIdentity::displayName() : request.title;
  QMessageBox box(IconFor(request.icon), title, request.message, QMessageBox::NoButton, DialogParent());
  box.setInformativeText(request.explanation);
  QPushButton* action = box.addButton(request.ShownActionCaption(), QMessageBox::AcceptRole);
  QPushButton* cancel = request.cancelCaption.isEmpty()
                            ? nullptr
                            : box.addButton(request.cancelCaption, QMessageBox::RejectRole);
  QPushButton* alternate = request.alternateCaption.isEmpty()
                               ? nullptr
                               : box.addButton(request.alternateCaption, QMessageBox::DestructiveRole);
  // Indexed by button number less one, with null for a button the request leaves out. A default of
  // 2 means cancel; without a cancel caption that slot is null and the action button becomes the
  // default.
  QPushButton* byNumber[] = {action, cancel, alternate};
  const int number = request.defaultButton;
  if (number >= MessageBoxRequest::kActionButton && number <= MessageBoxRequest::kAlternateButton &&
      byNumber[number - 1])
    box.setDefaultButton(byNumber[number - 1]);
  else
    box.setDefaultButton(action);
  // Escape presses Cancel when there is one, else the action button.
  box.setEscapeButton(cancel ? cancel : action);
  ModalRunner::Run(box);
  // When the box is hidden by code, clickedButton() is null and would equal a missing button, so
  // each pointer is tested too. The answer is then the action caption.
  if (box.clickedButton() == cancel && cancel) return request.cancelCaption;
  if (box.clickedButton() == alternate && alternate) return request.alternateCaption;
  return request.ShownActionCaption();
}
