/*
 * Ends the dialog by hiding it, with the flag set first so that WasOK already holds the answer.
 */
#include "toolkit/kova_DialogWindow.h"

kova_DialogWindow::kova_DialogWindow(QWidget* parent) : kova_VazorOvaruWindow(parent) {}

void kova_DialogWindow::Process_Cancel_Button_Clicked() {
  pWasOK = false;
  hide();
}

void kova_DialogWindow::Process_OK_Button_Clicked() {
  pWasOK = true;
  hide();
}

bool kova_DialogWindow::WasOK() const { return pWasOK; }
