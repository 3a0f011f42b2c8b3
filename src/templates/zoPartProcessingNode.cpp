#include "templates/zoPartProcessingNode.h"

#include "build/pages/zobMergedSubelementSet.h"
#include "build/pages/zobSourceDocOutput.h"
#include "elements/rbElement.h"
#include "elements/rbInterface.h"
#include "model/rbConstant.h"
#include "model/rbEnum.h"
#include "model/rbMethodCore.h"
#include "model/rbNote.h"
#include "model/rbStructure.h"
#include "model/zobConstantInstance.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "templates/TemplateBuildServices.h"

#include <QRegularExpression>

namespace {

const QString kTypeLink = QStringLiteral("TYPE_LINK");

}  // namespace

QString zoPartProcessingNode::RunPass(const PassEntries& entries, const rbCore* item,
                                      const DocSetSourceContents* contents, qint64 pass, ItemInfo& info,
                                      zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  QStringList previous;
  previous.reserve(entries.size());
  for (const auto& entry : entries) previous.append(SaveAndReplaceItemInfoEntry(info, entry.first, entry.second));
  const QString text = ProcessSubnodes(item, contents, pass, info, output, processor);
  for (qsizetype i = 0; i < entries.size(); ++i) RestoreItemInfoEntry(info, entries[i].first, previous[i]);
  yieldPoint();
  return text;
}

QString zoPartProcessingNode::RunLinePasses(const QString& text, const QString& entryName, const rbCore& item,
                                            const DocSetSourceContents* contents, ItemInfo& info,
                                            zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (text.isEmpty()) return QString();
  QString result;
  const QStringList lines = text.split(u'\n');
  for (qsizetype k = 0; k < lines.size(); ++k)
    result += RunPass({{entryName, lines[k]}}, &item, contents, k, info, output, processor);
  return result;
}

QString zoPartProcessingNode::ProcessBreadCrumbLinks(const rbCore* item, const DocSetSourceContents* contents,
                                                     ItemInfo& info, zobSourceDocOutput* output,
                                                     TemplateBuildServices& processor) const {
  if (!output) throw NilObjectException();
  QString result;
  const qint64 count = output->CountFilesInCurrentHeirarchy();
  for (qint64 pass = 1; pass <= count; ++pass) result += RunPass({}, item, contents, pass, info, output, processor);
  return result;
}

QString zoPartProcessingNode::ProcessCommentLines(const rbSubElement& member, const DocSetSourceContents* contents,
                                                  ItemInfo& info, zobSourceDocOutput* output,
                                                  TemplateBuildServices& processor) const {
  QString result;
  const qint64 count = member.CountCommentLines();
  for (qint64 i = 1; i <= count; ++i)
    result += RunPass({{QStringLiteral("COMMENTLINE"), EncodeHTMLEntities(member.GetCommentLine(i))}}, &member,
                      contents, i, info, output, processor);
  return result;
}

QString zoPartProcessingNode::ProcessConstantInstances(const rbConstant& constant,
                                                       const DocSetSourceContents* contents, ItemInfo& info,
                                                       zobSourceDocOutput* output,
                                                       TemplateBuildServices& processor) const {
  QString result;
  const qint64 count = constant.CountInstances();
  for (qint64 i = 1; i <= count; ++i) {
    const ConstantInstanceRef instance = constant.GetInstance(i);
    if (!instance) {
      // The number is used up: later instances keep their own.
      yieldPoint();
      continue;
    }
    result += RunPass({{QStringLiteral("PLATFORM"), instance->pPlatform},
                       {QStringLiteral("LANGUAGE"), instance->pLanguage},
                       {QStringLiteral("DEFINITION"), EncodeHTMLEntities(instance->pDefinition)}},
                      &constant, contents, i, info, output, processor);
  }
  return result;
}

QString zoPartProcessingNode::ProcessEnumValues(const rbEnum& enumeration, const DocSetSourceContents* contents,
                                                ItemInfo& info, zobSourceDocOutput* output,
                                                TemplateBuildServices& processor) const {
  QString result;
  const qint64 count = enumeration.CountValues();
  for (qint64 i = 1; i <= count; ++i) {
    const QString value = enumeration.GetValue(i);
    result += RunPass({{QStringLiteral("VALUE"), value},
                       {QStringLiteral("DESCRIPTION"), enumeration.GetNoteSection(QStringLiteral("COMPONENT"), value)}},
                      &enumeration, contents, i, info, output, processor);
  }
  return result;
}

QString zoPartProcessingNode::ProcessStructureValues(const rbStructure& structure,
                                                     const DocSetSourceContents* contents, ItemInfo& info,
                                                     zobSourceDocOutput* output,
                                                     TemplateBuildServices& processor) const {
  static const QRegularExpression kAs(QStringLiteral(" as "), QRegularExpression::CaseInsensitiveOption);
  QString result;
  const qint64 count = structure.CountValues();
  for (qint64 i = 1; i <= count; ++i) {
    const QStringList pieces = structure.GetValue(i).split(kAs);
    QString name, type, description;
    if (pieces.size() == 2) {
      name = pieces[0].trimmed();
      type = pieces[1].trimmed();
      description = structure.GetNoteSection(QStringLiteral("COMPONENT"), name);
    }
    result += RunPass({{QStringLiteral("VALUENAME"), name},
                       {QStringLiteral("VALUETYPE"), type},
                       {QStringLiteral("DESCRIPTION"), description},
                       {kTypeLink, processor.BuildTypeLinkText(type)}},
                      &structure, contents, i, info, output, processor);
  }
  return result;
}

QString zoPartProcessingNode::ProcessInterfaces(const rbElement& element, const DocSetSourceContents* contents,
                                                ItemInfo& info, zobSourceDocOutput* output,
                                                TemplateBuildServices& processor) const {
  const QString list = element.GetInterfaces();
  if (list.isEmpty()) return QString();
  const QString entryName = dynamic_cast<const rbInterface*>(&element) ? QStringLiteral("AGGREGATE")
                                                                        : QStringLiteral("INTERFACE");
  QString result;
  const QStringList pieces = list.split(u',');
  for (qsizetype k = 0; k < pieces.size(); ++k) {
    const QString name = pieces[k].trimmed();
    result += RunPass({{entryName, name}, {kTypeLink, processor.BuildTypeLinkText(name)}}, &element, contents,
                      k + 1, info, output, processor);
  }
  return result;
}

QString zoPartProcessingNode::ProcessNoteLines(const rbCore& item, const DocSetSourceContents* contents,
                                               ItemInfo& info, zobSourceDocOutput* output,
                                               TemplateBuildServices& processor) const {
  QString text;
  if (const auto* note = dynamic_cast<const rbNote*>(&item))
    text = note->GetValue();
  else if (dynamic_cast<const rbElement*>(&item))
    text = item.GetNoteSection(QStringLiteral("SECTION"), pSecondaryName);
  else if (dynamic_cast<const rbEnum*>(&item) || dynamic_cast<const rbStructure*>(&item))
    text = item.GetNoteSection(QStringLiteral("COMPONENT"), pSecondaryName);
  else
    text = item.GetNoteSection(QString(), QString());
  return RunLinePasses(EncodeHTMLEntities(text), QStringLiteral("NOTELINE"), item, contents, info, output,
                       processor);
}

QString zoPartProcessingNode::ProcessSharedNotePartLines(const rbCore& item, const DocSetSourceContents* contents,
                                                         ItemInfo& info, zobSourceDocOutput* output,
                                                         TemplateBuildServices& processor) const {
  QString text;
  if (const auto* merged = dynamic_cast<const zobMergedSubelementSet*>(&item))
    text = merged->SharedNote();
  else if (const auto* method = dynamic_cast<const rbMethodCore*>(&item))
    text = method->GetSharedNote();
  return RunLinePasses(text, QStringLiteral("SHARED_NOTE_PART_LINE"), item, contents, info, output, processor);
}

QString zoPartProcessingNode::ProcessParameterInfo(const rbSubElement& member, const DocSetSourceContents* contents,
                                                   ItemInfo& info, zobSourceDocOutput* output,
                                                   TemplateBuildServices& processor) const {
  QString result;
  const qint64 count = member.CountParamDocInfo();
  for (qint64 i = 1; i <= count; ++i) {
    const ParamDocInfo* doc = member.GetParamDocInfo(i);
    if (!doc) {
      yieldPoint();
      continue;
    }
    result += RunPass({{QStringLiteral("PARAMETER_NAME"), doc->Name()},
                       {QStringLiteral("PARAMETER_TYPE"), doc->Type()},
                       {QStringLiteral("PARAMETER_COMMENT"), EncodeHTMLEntities(doc->Comment())},
                       {kTypeLink, processor.BuildTypeLinkText(doc->Type())}},
                      &member, contents, i, info, output, processor);
  }
  return result;
}

QString zoPartProcessingNode::ProcessParameters(const rbSubElement& member, const DocSetSourceContents* contents,
                                                ItemInfo& info, zobSourceDocOutput* output,
                                                TemplateBuildServices& processor) const {
  QString result;
  const ParameterList& parameters = member.GetParameterList();
  for (qsizetype k = 0; k < parameters.size(); ++k) {
    const zobParameter& parameter = parameters[k];
    result += RunPass({{QStringLiteral("PARAMETERQUALIFIERS"), parameter.Qualifiers()},
                       {QStringLiteral("PARAMETERNAME"), parameter.Name()},
                       {QStringLiteral("PARAMETERTYPE"), parameter.Type()},
                       {QStringLiteral("PARAMETERDEFAULT"), parameter.DefaultValue()},
                       {kTypeLink, processor.BuildTypeLinkText(parameter.Type())}},
                      &member, contents, k + 1, info, output, processor);
  }
  return result;
}

QString zoPartProcessingNode::ProcessSubelements(const rbElementCore& element, qint64 memberTypeCode,
                                                 const DocSetSourceContents* contents, ItemInfo& info,
                                                 zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  QString result;
  const qint64 count = element.CountSubElements(memberTypeCode);
  for (qint64 i = 1; i <= count; ++i) {
    const rbSubElementRef member = element.GetSubElement(memberTypeCode, i);
    if (member) result += ProcessSubnodes(member.get(), contents, i, info, output, processor);
    yieldPoint();
  }
  return result;
}
