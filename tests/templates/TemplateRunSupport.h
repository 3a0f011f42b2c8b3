#pragma once

#include "pages/zobSourceDocOutput.h"
#include "markdown/ConversionHook.h"
#include "templates/TemplateBuildServices.h"
#include "templates/TemplateNode.h"
#include "templates/zobTemplateSet.h"
#include "PagesTestDoubles.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

// The build as the nodes see it: whether comments are echoed, the options
// that are on, and the link texts of known types.
class StandInBuild : public TemplateBuildServices {
 public:
  bool IncludeComments() const override { return includeComments; }
  bool DocSetOptionAsBoolean(const QString& name) const override { return options.contains(name, Qt::CaseInsensitive); }
  QString BuildTypeLinkText(const QString& typeName) const override { return links.value(typeName); }

  bool includeComments = false;
  QStringList options;
  CIDictionary<QString> links;
};

// Markdown answered as "<md>" + text + "</md>", each text recorded.
class RecordingConverter : public mmd::ConversionHook {
 public:
  QString Convert(const QString& markdown) override {
    texts.append(markdown);
    return "<md>" + markdown + "</md>";
  }
  QStringList texts;
};

// Parses a template without a template set.
inline std::unique_ptr<TemplateNode> Parse(const QString& text) {
  PageStack stack;
  return std::make_unique<TemplateNode>(text, nullptr, QStringLiteral("style"), stack);
}

// The page with each member reference the output filed written as
// "{" + where it leads + "}", as the build resolves it once every page is
// rendered.
inline QString WithMemberReferencesResolved(const QString& page, const zobSourceDocOutput& output) {
  static const QRegularExpression reference(QStringLiteral("\\[\\[ZOB:LINKTARGET:MEMBER:(\\d+)\\]\\]"));
  QString resolved;
  qsizetype copied = 0;
  for (const QRegularExpressionMatch& match : reference.globalMatch(page)) {
    resolved += page.mid(copied, match.capturedStart() - copied);
    resolved += u'{' + QString::fromUtf8(output.MemberReferenceLinkUtf8(match.captured(1).toLongLong())) + u'}';
    copied = match.capturedEnd();
  }
  return resolved + page.mid(copied);
}

// A main template rendered over the stand-in contents into an output of the
// source folder "Src" whose page chain holds its main page, sub-page
// templates by name beside it.
struct SourceRun {
  explicit SourceRun(const QString& folder = QStringLiteral("Src")) : output(folder, ItemTypeCheckLookup()) {
    output.AddToCurrentFileHeirarchy(output.AddFileWithName(QStringLiteral("Src"), QStringLiteral("index"), QString()));
  }

  QString Render(const QString& mainTemplate, const QMap<QString, QByteArray>& subPages = {}) {
    zobTemplateSet set(QStringLiteral("Test"));
    for (auto it = subPages.cbegin(); it != subPages.cend(); ++it) set.AddSubPageTemplate(it.key(), it.value());
    PageStack stack;
    TemplateNode root(mainTemplate, &set, QStringLiteral("style"), stack);
    StandInBuild build;
    ItemInfo info;
    return root.ProcessSubnodes(nullptr, &contents, 0, info, &output, build);
  }

  StubSourceContents contents;
  zobSourceDocOutput output;
};
