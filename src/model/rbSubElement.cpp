/*
 * Turns the declared text of an element's member into comments, parameters, a signature and notes,
 * and hands them out under template keys. ReadDeclaration fills the fields from a dictionary and
 * ends with the virtual BuildSignature. Parameters are kept as text: SetParameters stores it and
 * the queries parse it through BuildParameterList on each call, except for the type list, which is
 * kept after its first use. Notes arrive separately, from a dictionary searched by prefix and
 * name.
 */
#include "model/rbSubElement.h"

#include "model/InfoKeys.h"
#include "model/ItemTypeCodes.h"
#include "model/RegexSearch.h"
#include "model/rbNote.h"
#include "platform/HTMLEntities.h"
#include "platform/KillableThread.h"
#include "platform/RecentTexts.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Blanks, an apostrophe or "//", blanks, "]", at most one blank or tab
// (dropped), then the documentation text.
const QRegularExpression& documentationCommentLine() {
  // Compiled once per thread. The multiline option lets ^ match at the start of every line, so
  // AddToComments can walk through a whole text; group 2 is the documentation text.
  static thread_local const QRegularExpression pattern(
      QStringLiteral("^[ \\t]*('|(?://))[ \\t]*[]][ \\t]?(.*)$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  return pattern;
}

}  // namespace

// The type-code names, tags and factory are in MemberKinds.cpp, the row
// operations in rbSubElement_Rows.cpp.

ParameterList rbSubElement::BuildParameterList(const QString& parameters) {
  ParameterList result;
  if (parameters.isEmpty()) return result;
  QString text = parameters;
  // Real tabs go first, so that a tab found later can only stand for a comma inside quotes.
  text.replace(u'\t', u' ');
  // A comma followed by an odd number of quotation marks sits inside a quoted
  // default value; a tab stands in for it until the default is read. Counted
  // in one pass: a search per comma would be quadratic in long lists.
  qsizetype quotesAfter = text.count(u'"');
  // In a as String = "x,y", b as Integer the first comma has one quotation mark after it and
  // becomes a tab; the second has none and still parts the fields.
  for (QChar& c : text) {
    if (c == u'"')
      --quotesAfter;
    else if (c == u',' && quotesAfter % 2 == 1)
      c = u'\t';
  }

  for (QString field : text.split(u',')) {
    yieldPoint();
    // A blank after each ")" lets " as " be found when the type clause follows directly: "a()as
    // Integer" becomes "a() as Integer".
    field = field.replace(u')', QStringLiteral(") ")).trimmed();
    if (field.isEmpty()) continue;
    // Exactly one " as " (case ignored) parts the name from the type; the
    // second is searched for after the first, as a split would.
    static const QString kAs = QStringLiteral(" as ");
    const qsizetype as = field.indexOf(kAs, 0, Qt::CaseInsensitive);
    if (as < 0 || field.indexOf(kAs, as + kAs.size(), Qt::CaseInsensitive) >= 0) continue;
    const QStringView namePart = QStringView(field).left(as).trimmed();
    const QStringView typePart = QStringView(field).mid(as + kAs.size()).trimmed();
    if (namePart.isEmpty() || typePart.isEmpty()) continue;

    // The last word is the name and all before it, with the blank, the qualifiers: "ByRef x" gives
    // "ByRef " and "x".
    const qsizetype lastBlank = namePart.lastIndexOf(u' ');
    const QString qualifiers = lastBlank < 0 ? QString() : namePart.left(lastBlank + 1).toString();
    const QString name = (lastBlank < 0 ? namePart : namePart.mid(lastBlank + 1)).toString();

    const qsizetype equals = typePart.indexOf(u'=');
    QString type;
    QString defaultValue;
    if (equals >= 0) {
      defaultValue = typePart.mid(equals + 1).toString().replace(u'\t', u',').trimmed();
      type = typePart.left(equals).trimmed().toString();
    } else {
      type = typePart.toString();
    }
    result.append(zobParameter(qualifiers, name, type, defaultValue));
  }
  return result;
}

QString rbSubElement::BuildParameterTypeList(const ParameterList& parameters) {
  QStringList types;
  types.reserve(parameters.size());
  for (const zobParameter& parameter : parameters) {
    types.append(parameter.TypeWithArrayIndicator());
    yieldPoint();
  }
  return types.join(u',');
}

QString rbSubElement::BuildParameterTypeList(const QString& parameters) {
  if (parameters.isEmpty()) return QString();
  return BuildParameterTypeList(BuildParameterList(parameters));
}

void rbSubElement::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  rbCore::ReadDeclaration(parentTypeCode, declaration);
  // The description the IDE keeps on the tag line is the first paragraph of
  // the documentation; the comment lines follow it.
  pComments = ExtractStringPropertyFromDictionary(declaration, "Description");
  // Must be set before AddToComments, which chooses its separator by this flag.
  pCommentsAreDescription = !pComments.isEmpty();
  AddToComments(ExtractStringPropertyFromDictionary(declaration, "Contents"));
  // Leaves the parameters unlisted, so GetParameterList stays empty for a member read this way,
  // while GetParameterTypeList still works.
  SetParameters(ExtractStringPropertyFromDictionary(declaration, "Parameters").trimmed());
  pValue = ExtractStringPropertyFromDictionary(declaration, "Value");
  pValueType = ExtractStringPropertyFromDictionary(declaration, "Type").trimmed();
  // Last, because method kinds build the signature from the name and the parameter types, which
  // must be in place by now.
  pSignature = BuildSignature();
}

QString rbSubElement::BuildSignature() const { return pName; }

QString rbSubElement::GetDBTableName() const { return QStringLiteral("subElements"); }

QString rbSubElement::GetFullName() const {
  return pParentFullName.isEmpty() ? pName : pParentFullName + u'.' + pName;
}

QString rbSubElement::GetName() const { return pName; }

void rbSubElement::AddToComments(const QString& text) {
  if (text.isEmpty()) return;
  QStringList found;
  qsizetype from = 0;
  for (;;) {
    const QRegularExpressionMatch match = checkedMatch(documentationCommentLine(), text, from);
    if (!match.hasMatch() || match.lastCapturedIndex() != 2) break;
    found.append(match.captured(2));
    // A match holds at least the comment sign and the bracket, so the position moves forward each
    // time and the loop ends.
    from = match.capturedEnd(0);
    yieldPoint();
  }
  // Returning here keeps the description flag, so comment lines found by a later call still open
  // their own paragraph.
  if (found.isEmpty()) return;
  // An empty line after the description, so Markdown starts a new paragraph.
  if (!pComments.isEmpty()) pComments += pCommentsAreDescription ? QStringLiteral("\n\n") : QStringLiteral("\n");
  // From now on one line feed is enough: description "A" with lines "b" and "c" gives "A", an
  // empty line, "b", "c", and a later "d" follows directly.
  pCommentsAreDescription = false;
  pComments += found.join(u'\n');
}

bool rbSubElement::IsDocumentationCommentLine(const QString& line) {
  return checkedMatch(documentationCommentLine(), line).hasMatch();
}

bool rbSubElement::ProcessSpecialCommentLine(const QString& keyword, const QString& rest) {
  // For "w, the width" the name is "w" and the description "the width"; only one blank after the
  // comma is dropped. Without a comma the whole rest is the name. The type is found only when the
  // parameters are listed, and is empty otherwise.
  if (textEquals(keyword, u"param")) {
    const qsizetype comma = rest.indexOf(u',');
    const QString name = comma < 0 ? rest : rest.left(comma);
    QString description = comma < 0 ? QString() : rest.mid(comma + 1);
    if (description.startsWith(u' ')) description.remove(0, 1);
    // The type comes from a list parsed for this line alone; most types
    // are one of a few.
    thread_local RecentTexts types;
    pParamDocInfos.append(ParamDocInfo(name, types.Shared(ParameterTypeForName(name)), description));
    return true;
  }
  if (textEquals(keyword, u"return")) {
    // Several return lines are joined with nothing between them.
    pReturnDocInfo += rest;
    return true;
  }
  return false;
}

qint64 rbSubElement::CountCommentLines() const {
  // Counts a final line feed as opening one more, empty line, as the split in CommentLines does,
  // so both agree.
  return pRegularComments.isEmpty() ? 0 : pRegularComments.count(u'\n') + 1;
}

QString rbSubElement::GetCommentLine(qint64 index1) const {
  if (index1 < 1 || index1 > CountCommentLines()) return QString();
  return pRegularComments.section(u'\n', int(index1 - 1), int(index1 - 1));
}

QStringList rbSubElement::CommentLines() const {
  return pRegularComments.isEmpty() ? QStringList() : pRegularComments.split(u'\n');
}

const ParamDocInfo* rbSubElement::GetParamDocInfo(qint64 index1) const {
  if (index1 < 1 || index1 > pParamDocInfos.size()) return nullptr;
  // Points into the member's own list, so it holds only until that list changes or the member
  // goes.
  return &pParamDocInfos.at(index1 - 1);
}

bool rbSubElement::HasComments() const { return !pRegularComments.trimmed().isEmpty(); }

bool rbSubElement::HasDocs() const { return HasNote() || HasComments(); }

void rbSubElement::SetParameters(const QString& text, bool listed) {
  pParameters = text;
  pParametersListed = listed;
  // Without the reset, GetParameterTypeList would go on giving the types of the former text.
  pParameterTypeList.reset();
}

ParameterList rbSubElement::GetParameterList() const {
  return pParametersListed ? BuildParameterList(pParameters) : ParameterList();
}

bool rbSubElement::HasParameterDefault() const {
  if (!pParametersListed || !pParameters.contains(u'=')) return false;
  // An "=" alone proves nothing: its field may be one the parser leaves out, or nothing may follow
  // it.
  for (const zobParameter& parameter : BuildParameterList(pParameters))
    if (!parameter.DefaultValue().isEmpty()) return true;
  return false;
}

QString rbSubElement::GetParameterTypeList() const {
  // Parses the text whether or not the parameters are listed. The first call writes the kept value
  // although the method is const, so it must not run on two threads at once for one member.
  if (!pParameterTypeList) pParameterTypeList = BuildParameterTypeList(pParameters);
  return *pParameterTypeList;
}

QString rbSubElement::ParameterTypeForName(const QString& name) const {
  for (const zobParameter& parameter : GetParameterList()) {
    yieldPoint();
    if (textEquals(parameter.Name(), name)) return parameter.Type();
  }
  return QString();
}

QString rbSubElement::ScopeFromFlagsInteger(qint64 flags, qint64 parentTypeCode) const {
  // Private wins when both bits are set: 0x21 gives "Private", 0x1 "Protected", and 0 depends on
  // the parent.
  if (flags & 0x20) return QStringLiteral("Private");
  if (flags & 0x1) return QStringLiteral("Protected");
  return parentTypeCode == ElementType::Module ? QStringLiteral("Global") : QStringLiteral("Public");
}

void rbSubElement::SetNoteFromLookup(const NotesDictionary*, bool) {}

void rbSubElement::SetNoteFromPrefixes(const NotesDictionary* notes, const QString& firstPrefix,
                                       const QString& secondPrefix) {
  if (notes == nullptr) return;
  try {
    const std::shared_ptr<rbNote>* found = notes->find(firstPrefix + pName);
    // The second prefix is tried only when the first has no entry; an entry without a note does
    // not lead to it.
    if (found == nullptr && !secondPrefix.isEmpty()) found = notes->find(secondPrefix + pName);
    // A name that is not found clears the former note. NoteOf throws before the assignment, so an
    // entry without a note leaves pNote as it was.
    pNote = found == nullptr ? QString() : NoteOf(*found).GetValue();
  } catch (const RuntimeException&) {
    // A broken entry leaves the member as it was.
  }
}

const rbNote& rbSubElement::NoteOf(const std::shared_ptr<rbNote>& entry) {
  if (!entry) throw NilObjectException();
  return *entry;
}

QString rbSubElement::GetAnchorName() const {
  // Row ids 12 and 34 with full name "Window1.Open" give "12_34_Window1.Open"; the ids tell
  // members of equal name apart, so both must be set first.
  return QString::number(pParentElementDBID) + u'_' + QString::number(pDBID) + u'_' + GetFullName();
}

QString rbSubElement::GetInfo(const QString& key) const {
  // The first matching key returns, and keys not known here fall through to rbCore. Comments and
  // value are HTML-encoded under "COMMENTS" and "VALUE"; "MMD_COMMENTS" gives nothing for blank
  // comments.
  if (IsInfoKey(key, u"ACCESSSCOPE")) return pScope.isEmpty() ? QStringLiteral("???") : pScope;
  if (IsInfoKey(key, u"SUBELEMENT_TYPENAME")) return GetSubElementTypeName(GetTypeID(), false);
  if (IsInfoKey(key, u"SUBELEMENT_TYPENAME_PLURAL")) return GetSubElementTypeName(GetTypeID(), true);
  if (IsInfoKey(key, u"COMMENTS")) return EncodeHTMLEntities(pRegularComments);
  if (IsInfoKey(key, u"MMD_COMMENTS"))
    return pRegularComments.trimmed().isEmpty() ? QString() : MarkdownValue(pRegularComments);
  if (IsInfoKey(key, u"PARAMS")) return pParameters;
  if (IsInfoKey(key, u"FUNC")) return GetFullFunctionText();
  if (IsInfoKey(key, u"VALUE")) return EncodeHTMLEntities(pValue);
  if (IsInfoKey(key, u"TYPE")) return pValueType;
  if (IsInfoKey(key, u"FULLNAME")) return GetFullName();
  if (IsInfoKey(key, u"RETURN_INFO")) return pReturnDocInfo;
  return rbCore::GetInfo(key);
}

QString rbSubElement::GetFullFunctionText() const {
  QString text = pName + u'(' + pParameters + u')';
  // With a type this gives, for example, "Resize(w as Integer) as Boolean"; without one the text
  // ends at the bracket.
  if (!pValueType.isEmpty()) text += QStringLiteral(" as ") + pValueType;
  return text;
}
