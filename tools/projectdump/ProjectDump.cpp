#include "ProjectDump.h"

#include "elements/rbElement.h"
#include "model/rbNote.h"
#include "model/rbSubElement.h"
#include "model/zobInfoModule.h"
#include "projectreader/xojoProject.h"


namespace {

QString quoted(const QString& text) {
  QString result = QStringLiteral("\"");
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\': result += QStringLiteral("\\\\"); break;
      case u'"': result += QStringLiteral("\\\""); break;
      case u'\n': result += QStringLiteral("\\n"); break;
      case u'\r': result += QStringLiteral("\\r"); break;
      case u'\t': result += QStringLiteral("\\t"); break;
      default: result += c;
    }
  }
  return result + u'"';
}

QString elementLine(const rbElementCore& element) {
  const qint64 code = element.GetTypeID();
  QString line = QStringLiteral("Element %1 %2 name=%3 namespace=%4 scope=%5 objID=%6 container=%7")
                     .arg(rbElementCore::GetElementTypeTag(code, false, QString()))
                     .arg(code)
                     .arg(quoted(element.GetName()), quoted(element.GetNamespace()), quoted(element.GetScope()))
                     .arg(element.GetObjID())
                     .arg(element.GetObjContainerID());
  if (const auto* withMembers = dynamic_cast<const rbElement*>(&element))
    line += QStringLiteral(" superclass=%1 interfaces=%2")
                .arg(quoted(withMembers->GetSuperClass()), quoted(withMembers->GetInterfaces()));
  return line;
}

QString memberLine(const rbSubElement& member) {
  const qint64 code = member.GetTypeID();
  return QStringLiteral("  Member %1 %2 name=%3 signature=%4 scope=%5")
      .arg(rbSubElement::GetTypeTag(code, false, QString()))
      .arg(code)
      .arg(quoted(member.GetName()), quoted(member.GetSignature()), quoted(member.GetScope()));
}

}  // namespace

QStringList DumpProject(const kova_XojoProjectProcessing::xojoProject& project) {
  QStringList lines;
  const QString problems = project.ProcessingErrors(QStringLiteral("\n"));
  if (project.HadProcessingError())
    for (const QString& problem : problems.split(u'\n')) lines.append(QStringLiteral("Problem: ") + problem);
  for (const QString& skipped : project.CopySkippedExternalFiles()) lines.append(QStringLiteral("Skipped: ") + skipped);

  for (qint64 i = 1; i <= project.CountElements(); ++i) {
    const std::shared_ptr<rbElementCore> element = project.GetElement(i);
    lines.append(elementLine(*element));
    for (const rbSubElementRef& member : element->GetAllSubElements()) lines.append(memberLine(*member));
  }

  const std::shared_ptr<zobInfoModule> info = project.InfoModule();
  lines.append(QStringLiteral("Info name=%1 pages=%2").arg(quoted(info->GetName())).arg(info->CountPages()));
  for (const std::shared_ptr<rbNote>& page : info->Pages())
    lines.append(QStringLiteral("  Page name=%1 contents=%2").arg(quoted(page->GetName()), quoted(page->GetValue())));
  return lines;
}
