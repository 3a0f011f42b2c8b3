/*
 * Turns a read project into a list of text lines by walking it once and appending to a single
 * list, so the order of the steps in DumpProject is the order of the output. Most values of a
 * member are not asked for by kind: the item fills a DatabaseRecord with its own columns, and the
 * lines are made from that record. A column that a kind adds to its record therefore appears
 * without a change here. Names and notes pass through one quoting function, which keeps line
 * breaks inside them from splitting a line.
 */
#include "ProjectDump.h"

#include "elements/rbElement.h"
#include "elements/zobInfoModule.h"
#include "model/NotDocumentedItem.h"
#include "model/rbConstant.h"
#include "model/rbNote.h"
#include "model/rbSubElement.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "projectreader/xojoProject.h"


namespace {

// Works character by character, so a backslash added for one escape is not escaped again. Escaping
// the backslash itself keeps the text unambiguous: a real line feed becomes \n, while a backslash
// followed by n becomes \\n. An empty text gives a pair of quotes.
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
  // Only an rbElement has a superclass and interfaces. For other elements the line ends after the
  // container.
  if (const auto* withMembers = dynamic_cast<const rbElement*>(&element))
    line += QStringLiteral(" superclass=%1 interfaces=%2")
                .arg(quoted(withMembers->GetSuperClass()), quoted(withMembers->GetInterfaces()));
  return line;
}

// The columns an item's row would hold: everything the reader took from its
// declaration and its notes.
DatabaseRecord rowOf(rbCore& item) {
  // A fresh record for each call, so no column of an earlier item can remain in it.
  DatabaseRecord record;
  item.PopulateDatabaseRecord(record);
  return record;
}

// Only strings get quotes, so the number 1 and the text "1" can be told apart in the output.
QString columnText(const QVariant& value) {
  return value.typeId() == QMetaType::QString ? quoted(value.toString()) : value.toString();
}

// The head line of a member, a line of its declared values (parameters, type,
// value and the columns of its kind), then its documentation where it has
// any, and a constant's instances.
void appendMember(QStringList& lines, rbSubElement& member) {
  const qint64 code = member.GetTypeID();
  // The tag and the number go in first and the three texts last in one call, so a "%1" inside a
  // name is left as it is.
  lines.append(QStringLiteral("  Member %1 %2 name=%3 signature=%4 scope=%5")
                   .arg(rbSubElement::GetTypeTag(code, false, QString()))
                   .arg(code)
                   .arg(quoted(member.GetName()), quoted(member.GetSignature()), quoted(member.GetScope())));

  const DatabaseRecord row = rowOf(member);
  // Identity columns are in the head line (or mean nothing before the member
  // is stored), documentation gets lines of its own.
  static const QStringList kNotDeclared{"encoding", "scope", "name", "type", "elementID", "note", "comments",
                                        "sharedNote", "parameters", "valueType", "value"};
  QStringList declared;
  // These three come first and in this order, whatever order the row has them in. They are also in
  // kNotDeclared, so the loop below does not show them again.
  for (const char* key : {"parameters", "valueType", "value"})
    declared.append(QLatin1String(key) + u'=' + columnText(row.Value(key)));
  // Columns are counted from 0, while instances and elements below are counted from 1 up to and
  // including their count.
  for (qsizetype i = 0; i < row.Count(); ++i) {
    if (!kNotDeclared.contains(row.NameAt(i), Qt::CaseInsensitive))
      declared.append(row.NameAt(i) + u'=' + columnText(row.ValueAt(i)));
  }
  lines.append(QStringLiteral("    ") + declared.join(u' '));

  for (const char* key : {"comments", "note", "sharedNote"}) {
    const QString text = row.Value(key).toString();
    if (!text.isEmpty()) lines.append(QStringLiteral("    %1=%2").arg(QLatin1String(key), quoted(text)));
  }
  if (const auto* constant = dynamic_cast<const rbConstant*>(&member)) {
    for (qint64 i = 1; i <= constant->CountInstances(); ++i) {
      const ConstantInstanceRef instance = constant->GetInstance(i);
      lines.append(QStringLiteral("    instance platform=%1 language=%2 definition=%3")
                       .arg(quoted(instance->pPlatform), quoted(instance->pLanguage), quoted(instance->pDefinition)));
    }
  }
}

}  // namespace

QStringList DumpProject(const kova_XojoProjectProcessing::xojoProject& project) {
  QStringList lines;
  const QString problems = project.ProcessingErrors(QStringLiteral("\n"));
  // Splitting an empty text still gives one empty part, so without this test a project free of
  // problems would get a bare "Problem: " line.
  if (project.HadProcessingError())
    for (const QString& problem : problems.split(u'\n')) lines.append(QStringLiteral("Problem: ") + problem);
  for (const QString& skipped : project.CopySkippedExternalFiles()) lines.append(QStringLiteral("Skipped: ") + skipped);
  for (const NotDocumentedItem& item : project.NotDocumented())
    lines.append(QStringLiteral("Not documented: %1 kind=%2 reason=%3")
                     .arg(quoted(item.Name()), quoted(item.Kind()), quoted(item.Reason())));

  for (qint64 i = 1; i <= project.CountElements(); ++i) {
    const std::shared_ptr<rbElementCore> element = project.GetElement(i);
    lines.append(elementLine(*element));
    // An element's note is read from its record, in the same way as the notes of its members.
    const QString note = rowOf(*element).Value("note").toString();
    if (!note.isEmpty()) lines.append(QStringLiteral("  note=") + quoted(note));
    for (const rbSubElementRef& member : element->GetAllSubElements()) appendMember(lines, *member);
  }

  const std::shared_ptr<zobInfoModule> info = project.InfoModule();
  lines.append(QStringLiteral("Info name=%1 pages=%2").arg(quoted(info->GetName())).arg(info->CountPages()));
  for (const std::shared_ptr<rbNote>& page : info->Pages())
    lines.append(QStringLiteral("  Page name=%1 contents=%2").arg(quoted(page->GetName()), quoted(page->GetValue())));
  return lines;
}
