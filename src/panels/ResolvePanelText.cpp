#include "panels/ResolvePanelText.h"

#include <QLabel>

namespace ResolvePanelText {

void MakeMessage(QLabel* label) {
  QFont font = label->font();
  font.setPointSize(18);
  label->setFont(font);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace ResolvePanelText
