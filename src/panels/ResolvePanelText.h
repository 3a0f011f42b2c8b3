#pragma once

class QLabel;

// The large message at the top of both resolve panels.
namespace ResolvePanelText {

void MakeMessage(QLabel* label);

}  // namespace ResolvePanelText
