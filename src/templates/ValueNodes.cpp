/*
 * Writes single values into a page while a template runs, and runs a block with a source note as
 * its item. An item value's name is sorted into a Word once, when its node is built, so that page
 * runs only compare enum values. Value then asks its sources in a fixed order: the item-info
 * entries, the breadcrumb chain, the special words, and last the item itself under the bare name.
 * Text is encoded where it is fetched, since only there is it known whether it is plain text or
 * markup already.
 */
#include "templates/ValueNodes.h"

#include "markdown/ConversionSubject.h"
#include "markdown/MarkdownCleaner.h"
#include "markdown/mmd.h"
#include "pages/DocSetSourceContents.h"
#include "pages/OutputNames.h"
#include "pages/zobSourceDocOutput.h"
#include "elements/rbElement.h"
#include "model/rbEnum.h"
#include "model/rbNote.h"
#include "model/rbStructure.h"
#include "model/rbSubElement.h"
#include "platform/KindCast.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "templates/KindWords.h"
#include "templates/LinkPlaceholder.h"
#include "templates/MemberTable.h"
#include "templates/PageText.h"
#include "templates/ScopeMarks.h"
#include "templates/TemplateBuildServices.h"
#include "templates/TemplateExceptions.h"
#include "templates/ValueDisplay.h"
#include "templates/XojoHighlight.h"

namespace {

// A note section as HTML from Markdown; an empty section is not converted.
QString MarkdownOf(const QString& text) { return text.isEmpty() ? QString() : mmd::Multimarkdown("\n" + text); }

// The names whose value the item gives as HTML: every other value of an item
// is plain text and is encoded on its way into the page.
bool ItemAnswersMarkup(const QString& name) {
  // A name left out here has its HTML encoded, so readers would see the tags; a plain-text name
  // added here would reach the page unencoded.
  for (const char16_t* markupName : {u"MMD_NOTE", u"MMD_COMMENTS", u"MMD_SHARED_NOTE_PART", u"COMMENTS", u"VALUE"})
    if (textEquals(name, markupName)) return true;
  return false;
}

}  // namespace

void InfoFieldNode::ProcessInto(QString& out, const rbCore*, const DocSetSourceContents* contents, qint64, ItemInfo&,
                                zobSourceDocOutput*, TemplateBuildServices&) const {
  if (!contents) throw NilObjectException();
  out += PageText::FromText(contents->GetInfoField(pName));
}

InfoNoteNode::InfoNoteNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                           const TemplateBlock& block)
    : NamedNode(startingTag, endingTag) {
  pName = GetTagName(parts);
  BuildFromTemplateText(block);
}

void InfoNoteNode::ProcessInto(QString& out, const rbCore*, const DocSetSourceContents* contents, qint64 loopPass,
                               ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (!contents) throw NilObjectException();
  // Inside the block this note takes the place of the enclosing item, which is ignored. The local
  // handle keeps the note alive while the subnodes run on its plain pointer, so they must not hold
  // on to that pointer afterwards.
  const auto note = rbNote::FromText(contents->GetInfoNote(pName));
  ProcessSubnodesInto(out, note.get(), contents, loopPass, info, output, processor);
}

ItemDataNode::ItemDataNode(const QString& tagText, const QStringList& parts) : NamedNode(tagText, QString()) {
  ExtractNames(parts);
  // A tag without a name is refused at construction, so page runs can rely on having one.
  if (pName.isEmpty()) throw TemplateProcessingException();
  pKey = CIKey(pName);
  // Letter case does not matter. A name that matches none of these stays Word::Other: COMMENTS,
  // for example, passes the special cases in Value and ends at the item's GetInfo.
  if (textEquals(pName, u"BREADCRUMB_NAME"))
    pWord = Word::BreadcrumbName;
  else if (textEquals(pName, u"BREADCRUMB_LINK"))
    pWord = Word::BreadcrumbLink;
  else if (textEquals(pName, u"NOTE"))
    pWord = Word::Note;
  else if (textEquals(pName, u"MMD_NOTE"))
    pWord = Word::MmdNote;
  else if (textEquals(pName, u"MMD_SUMMARY"))
    pWord = Word::MmdSummary;
  else if (textEquals(pName, u"MMD_COMMENTS_SUMMARY"))
    pWord = Word::MmdCommentsSummary;
  else if (textEquals(pName, u"MMD_NOTE_SUMMARY"))
    pWord = Word::MmdNoteSummary;
  else if (textEquals(pName, u"VALUE_SUMMARY"))
    pWord = Word::ValueSummary;
  else if (textEquals(pName, u"SCOPED_TYPE_LINK"))
    pWord = Word::ScopedTypeLink;
  else if (textEquals(pName, u"PARAMS_LINKED"))
    pWord = Word::ParamsLinked;
  else if (textEquals(pName, u"SUPERCLASS_NOT_DOCUMENTED"))
    pWord = Word::SuperclassNotDocumented;
  else if (textEquals(pName, u"SOURCE_CODE"))
    pWord = Word::SourceCode;
  else if (textEquals(pName, u"SOURCE_PLACE"))
    pWord = Word::SourcePlace;
  else if (textEquals(pName, u"SOURCE_LINK"))
    pWord = Word::SourceLink;
  else if (textEquals(pName, u"SOURCE_NOTICE"))
    pWord = Word::SourceNotice;
  else if (textEquals(pName, u"KIND_WORDS"))
    pWord = Word::KindWords;
  else if (textEquals(pName, u"SCOPE_MARK"))
    pWord = Word::ScopeMark;
  pItemAnswersMarkup = ItemAnswersMarkup(pName);
}

// SUPERCLASS_NOT_DOCUMENTED is answered here only when there are contents and no entry of that
// name. Otherwise it takes the common path, where an entry wins and, failing that, the item is
// asked for it by name.
void ItemDataNode::ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents,
                               qint64 loopPass, ItemInfo& info, zobSourceDocOutput* output,
                               TemplateBuildServices& processor) const {
  // The source's list answers it, which Value does not see.
  if (pWord == Word::SuperclassNotDocumented && contents && !info.find(pKey)) {
    out += PageText::FromText(contents->NotDocumentedSuperclassReason(item));
    return;
  }
  out += Value(item, loopPass, info, output, processor);
}

QString ItemDataNode::SourcePart(const rbCore& item, const TemplateBuildServices& processor) const {
  const ItemSourceCode* source = processor.SourceCodeOf(item);
  if (!source) return QString();
  switch (pWord) {
    // The highlighter encodes the code itself; encoding its result again would show the spans as
    // text.
    case Word::SourceCode:
      return XojoHighlight::ToMarkup(source->code);
    case Word::SourcePlace:
      return source->path.isEmpty() ? QString()
                                    : PageText::FromText(source->path + QStringLiteral(", line ") +
                                                         QString::number(source->line));
    case Word::SourceLink:
      return PageText::FromText(source->link);
    case Word::SourceNotice:
      return PageText::FromText(source->notice);
    default:
      return QString();
  }
}

QString ItemDataNode::Value(const rbCore* item, qint64 loopPass, const ItemInfo& info,
                            const zobSourceDocOutput* output, const TemplateBuildServices& processor) const {
  // Entries come first, so one called VALUE hides the item's own VALUE. They hold page text and go
  // out unchanged.
  if (const QString* entry = info.find(pKey)) return *entry;
  if (pWord == Word::BreadcrumbName) {
    // The breadcrumb words depend on the output and the loop pass, not on the item, so they are
    // answered before the check for a missing item.
    if (!output) throw NilObjectException();
    return output->DisplayNameForFileInHeirarchy(loopPass);
  }
  if (pWord == Word::BreadcrumbLink) {
    if (!output) throw NilObjectException();
    // The page of an enclosing module stands as its link placeholder, which
    // becomes an encoded link when the build resolves it.
    const QString fileName = output->FileNameForFileInHeirarchy(loopPass);
    return fileName.startsWith(LinkPlaceholder::kStart) ? fileName : EncodeLinkPath(fileName);
  }
  // Everything below reads the item. Having none gives empty text, while a missing output above
  // throws.
  if (!item) return QString();
  // This range test relies on the four source words standing together in the enum, SourceCode
  // first and SourceNotice last. A word added between them would land in SourcePart and, without a
  // case there, come out empty.
  if (pWord >= Word::SourceCode && pWord <= Word::SourceNotice) return SourcePart(*item, processor);
  if (pWord == Word::KindWords) return PageText::FromText(KindWords::Of(*item));
  if (pWord == Word::ScopeMark) return PageText::FromText(ScopeMarks::Label(*item));
  if (pWord == Word::ValueSummary) {
    // The value is cut first and encoded afterwards, so the cut cannot fall inside an entity such
    // as "&amp;" and the limit counts the value's own characters.
    const auto* member = KindCast<rbSubElement>(item);
    // Encoded as the member encodes its whole VALUE.
    return member ? EncodeHTMLEntities(ValueDisplay::Summary(member->GetValue())) : QString();
  }
  // A member's types are named from inside the element that holds it.
  if (pWord == Word::ScopedTypeLink) {
    const auto* member = KindCast<rbSubElement>(item);
    return member ? processor.BuildScopedTypeLinkText(member->GetValueType(), member->GetParentFullName()) : QString();
  }
  if (pWord == Word::ParamsLinked) {
    const auto* member = KindCast<rbSubElement>(item);
    // An item that is not a member has no holding element to resolve type names from, so its
    // parameters are shown as plain text without links.
    if (!member) return PageText::FromText(item->GetInfo(QStringLiteral("PARAMS")));
    return processor.LinkedParameters(member->GetInfo(QStringLiteral("PARAMS")), member->GetParentFullName());
  }
  // A text of the item that cannot be converted in time is reported by its name.
  const mmd::ScopedConversionSubject subject([item] { return item->GetFullName(); });

  // Summaries stand inside a paragraph or a table cell: the converted text
  // as phrase content.
  switch (pWord) {
    case Word::MmdSummary: {
      // This summary starts as Markdown and is converted here; the two cases below start from HTML
      // the item has already made and only reduce it to phrase content.
      const QString markdown = MemberTable::SummaryMarkdown(*item);
      return markdown.isEmpty() ? QString() : PageText::FromMarkup(mmd::ConvertedPhrase(mmd::Multimarkdown(markdown)));
    }
    case Word::MmdCommentsSummary:
      return PageText::FromMarkup(mmd::ConvertedPhrase(item->GetInfo(QStringLiteral("MMD_COMMENTS"))));
    case Word::MmdNoteSummary:
      return PageText::FromMarkup(mmd::ConvertedPhrase(item->GetInfo(QStringLiteral("MMD_NOTE"))));
    default:
      break;
  }

  // Elements keep named sections of their note, enumerations and structures
  // one section per component.
  if (pWord == Word::Note || pWord == Word::MmdNote) {
    // Stays null for other kinds of item, whose NOTE or MMD_NOTE is then read whole through
    // GetInfo at the end.
    const char* sectionKind = nullptr;
    if (KindCast<rbElement>(item))
      sectionKind = "SECTION";
    else if (KindCast<rbEnum>(item) || KindCast<rbStructure>(item))
      sectionKind = "COMPONENT";
    if (sectionKind) {
      const QString section = item->GetNoteSection(QString::fromLatin1(sectionKind), pSecondaryName);
      return pWord == Word::Note ? PageText::FromText(section) : PageText::FromMarkup(MarkdownOf(section));
    }
  }
  const QString value = item->GetInfo(pName);
  return pItemAnswersMarkup ? PageText::FromMarkup(value) : PageText::FromText(value);
}
