#include "panels/ResolvePanelText.h"

#include <QLabel>

namespace ResolvePanelText {

void MakeMessage(QLabel* label) {
  QFont font = label->font();
  // The designed size counts screen points at 72 per inch: pixels here.
  font.setPixelSize(18);
  label->setFont(font);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace ResolvePanelText
