// Turning one item file into an element: the kind word of the file's first
// "#tag" line and, for window kinds, the keys of its header block choose the
// element class, which then reads the file itself.

#include "grammars/AttributeClause.h"
#include "elements/rbClass.h"
#include "elements/rbContainerControl.h"
#include "elements/rbInterface.h"
#include "elements/rbModule.h"
#include "elements/rbWebContainer.h"
#include "elements/rbWebDialog.h"
#include "elements/rbWebPage.h"
#include "elements/rbWindow.h"
#include "elements/zobInfoModule.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"

#include <initializer_list>

namespace kova_XojoProjectProcessing {

namespace {

enum class HeaderKind { None, Window, WebPage };

// The index of the LF that ends the "Begin" line of a window kind, or -1.
// The declaration line right after the "#tag" line counts when "Begin"
// follows blanks, tabs or an attribute clause there; otherwise the first
// line that begins with "Begin" is taken.
qsizetype findBeginLineEnd(const QString& text, qsizetype kindLineEnd) {
  const qsizetype declarationEnd = text.indexOf(u'\n', kindLineEnd + 1);
  const QStringView declaration =
      QStringView(text).mid(kindLineEnd + 1, declarationEnd < 0 ? -1 : declarationEnd - kindLineEnd - 1);
  const qsizetype offset = rbElementGrammars::ElementDeclarationOffset(declaration);
  if (offset > 0 && textStartsWith(declaration.mid(offset), u"Begin")) return declarationEnd;
  const qsizetype begin = textFind(text, u"\nBegin", kindLineEnd);
  return begin < 0 ? -1 : text.indexOf(u'\n', begin + 1);
}

// The header block of a window kind: the lines after the "Begin" line up to
// and including the first line that is exactly "End"; empty when the file
// has no such block. `kindLineEnd` is the index of the LF ending the "#tag"
// line.
bool cutHeaderBlock(const QString& text, qsizetype kindLineEnd, QString& block) {
  const qsizetype beginLineEnd = findBeginLineEnd(text, kindLineEnd);
  if (beginLineEnd < 0) return false;
  const qsizetype end = textFind(text, u"\nEnd\n", beginLineEnd + 1);
  if (end < 0) return false;
  block = text.mid(beginLineEnd + 1, end - beginLineEnd);
  return true;
}

bool hasAnyKey(const CIDictionary<QString>& parameters, std::initializer_list<const char16_t*> keys) {
  for (const char16_t* key : keys)
    if (parameters.hasKey(QString::fromUtf16(key))) return true;
  return false;
}

std::shared_ptr<rbElementCore> windowKindFor(const CIDictionary<QString>& parameters) {
  if (hasAnyKey(parameters, {u"Composite", u"Title", u"CloseButton"})) return std::make_shared<rbWindow>();
  return std::make_shared<rbContainerControl>();
}

std::shared_ptr<rbElementCore> webKindFor(const CIDictionary<QString>& parameters) {
  if (hasAnyKey(parameters, {u"ImplicitInstance", u"IsImplicitInstance"})) return std::make_shared<rbWebPage>();
  if (hasAnyKey(parameters, {u"Resizable", u"Type"})) return std::make_shared<rbWebDialog>();
  return std::make_shared<rbWebContainer>();
}

}  // namespace

std::shared_ptr<rbElementCore> xojoProject::ExtractElementFromFile(const xojoProjectLineItem* lineItem,
                                                                   const QString& nameSpace,
                                                                   const FileLocation& file, QString& problem) {
  if (lineItem == nullptr) {
    problem = QStringLiteral("Program error: nil projectLineItem object");
    return nullptr;
  }

  QString text;
  try {
    text = LoadItemFileText(file);
  } catch (const kova_FileProcessing::Exceptions::OperationException&) {
    text.clear();
  }
  if (text.isEmpty()) {
    problem = QStringLiteral("Problem loading file contents for: ") + lineItem->Path();
    return nullptr;
  }

  // The kind word: from exactly one character after the first "#tag" to the
  // end of that line, untrimmed.
  const qsizetype tag = textFind(text, u"#tag");
  if (tag < 0) return nullptr;
  const qsizetype kindLineEnd = text.indexOf(u'\n', tag + 5);
  const QString kindWord = kindLineEnd < 0 ? QString() : text.mid(tag + 5, kindLineEnd - (tag + 5));

  std::shared_ptr<rbElementCore> element;
  HeaderKind headerKind = HeaderKind::None;
  if (textEquals(kindWord, u"Class")) {
    element = std::make_shared<rbClass>();
  } else if (textEquals(kindWord, u"Module")) {
    if (textEquals(lineItem->Name(), u"zob_Info") && lineItem->ObjContainerID() == 0)
      element = std::make_shared<zobInfoModule>();
    else
      element = std::make_shared<rbModule>();
  } else if (textEquals(kindWord, u"Interface")) {
    element = std::make_shared<rbInterface>();
  } else if (textEquals(kindWord, u"Window") || textEquals(kindWord, u"DesktopWindow")) {
    // Current IDE versions write "DesktopWindow" for windows and container
    // controls alike; the header tells them apart.
    headerKind = HeaderKind::Window;
  } else if (textEquals(kindWord, u"WebPage")) {
    headerKind = HeaderKind::WebPage;
  } else if (textEquals(kindWord, u"IOSView") || textEquals(kindWord, u"MobileScreen")) {
    // The screens of mobile projects are windows of their own kind: the
    // "Begin" line names their superclass and their code is a WindowCode
    // section.
    element = std::make_shared<rbWindow>();
  } else if (textEquals(kindWord, u"IOSContainerControl") || textEquals(kindWord, u"MobileContainer")) {
    element = std::make_shared<rbContainerControl>();
  } else {
    return nullptr;  // "Menu", an unknown word or none
  }

  if (headerKind != HeaderKind::None) {
    QString headerBlock;
    if (!cutHeaderBlock(text, kindLineEnd, headerBlock)) return nullptr;
    const CIDictionary<QString> parameters = ExtractWindowParameters(headerBlock);
    element = headerKind == HeaderKind::Window ? windowKindFor(parameters) : webKindFor(parameters);
  }

  element->ReadItemFile(lineItem->ObjID(), lineItem->ObjContainerID(), nameSpace, text, file.nativePath());
  return element;
}

CIDictionary<QString> xojoProject::ExtractWindowParameters(const QString& headerText) {
  CIDictionary<QString> parameters;
  for (const QString& line : headerText.split(u'\n')) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals >= 0 && line.indexOf(u'=', equals + 1) < 0) {
      const QString key = line.left(equals).trimmed();
      if (!key.isEmpty()) parameters.insert(key, line.mid(equals + 1).trimmed());
    }
    yieldPoint();
  }
  return parameters;
}

QString xojoProject::LoadItemFileText(const FileLocation& file) {
  QString text = QString::fromUtf8(kova_FileProcessing::LoadTextFileContents(file).bytes());
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

}  // namespace kova_XojoProjectProcessing
