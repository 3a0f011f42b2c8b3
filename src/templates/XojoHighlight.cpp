/*
 * Turns source code into page markup, wrapping comments, strings, keywords, numbers and
 * preprocessor lines in spans and encoding the text on the way. The code is cut at line feeds, and
 * a scanner walks through a line from left to right, handing its pieces to a LineMarkup that
 * writes them in order. Nothing is carried from one line to the next, so an unclosed string ends
 * with its line and spans do not cross line breaks.
 */
#include "templates/XojoHighlight.h"

#include "platform/TextCase.h"
#include "templates/PageText.h"

#include <algorithm>
#include <vector>

namespace {

// The reserved words, lower case and sorted, looked up by halves without
// regard to case: a page of code asks for every word it holds, and folding
// each word into a text of its own would cost more than the search.
const std::vector<QString>& keywords() {
  static const std::vector<QString> words = [] {
    std::vector<QString> lower;
    for (const char* word :
         {"AddHandler", "AddressOf", "Aggregates", "And", "Array", "As", "Assigns", "Async", "Await", "Break",
          "ByRef", "ByVal", "Call", "Case", "Catch", "Class", "Const", "Continue", "CType", "Declare", "Delegate",
          "Dim", "Do", "DownTo", "Each", "Else", "ElseIf", "End", "Enum", "Event", "Exception", "Exit", "Extends",
          "False", "Finally", "For", "Function", "Get", "Global", "GoTo", "Handles", "If", "Implements", "In",
          "Inherits", "Interface", "Is", "IsA", "Lib", "Loop", "Me", "Mod", "Module", "Namespace", "New", "Next",
          "Nil", "Not", "Object", "Of", "Optional", "Or", "ParamArray", "Private", "Property", "Protected",
          "Public", "Raise", "RaiseEvent", "ReDim", "RemoveHandler", "Return", "Select", "Self", "Set", "Shared",
          "Soft", "Static", "Step", "Structure", "Sub", "Super", "Then", "To", "True", "Try", "Until", "Using",
          "Var", "WeakAddressOf", "Wend", "While", "With", "Xor"})
      lower.push_back(QString::fromLatin1(word).toLower());
    // The binary search needs this order. Sorting comes after lowering, because the search
    // compares without regard to case, and for lower-case ASCII words both orders agree.
    std::sort(lower.begin(), lower.end());
    return lower;
  }();
  return words;
}

bool isKeyword(QStringView word) {
  const std::vector<QString>& words = keywords();
  const auto found = std::lower_bound(words.begin(), words.end(), word, [](const QString& keyword, QStringView w) {
    return QStringView(keyword).compare(w, Qt::CaseInsensitive) < 0;
  });
  // The search gives the first keyword not below the word, which may be a different one: "Dime"
  // lands on "do", so equality must still be checked.
  return found != words.end() && QStringView(*found).compare(word, Qt::CaseInsensitive) == 0;
}

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isHexDigit(QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); }

// The markup of one line, built from plain runs and wrapped tokens.
class LineMarkup {
 public:
  explicit LineMarkup(QString& out) : pOut(out) {}
  // The last plain run is written only here, so the output is complete once the object is gone.
  // The early returns in highlightLine depend on this.
  ~LineMarkup() { FlushPlain(); }
  void Plain(QStringView text) { pPlain += text; }
  void Token(const char* kind, QStringView text) {
    // Plain text gathered so far must go out first, or it would end up behind the token.
    FlushPlain();
    pOut += QStringLiteral("<span class=\"code-") + QLatin1String(kind) + QStringLiteral("\">") +
            PageText::FromText(text.toString()) + QStringLiteral("</span>");
  }

 private:
  // Plain characters are encoded as one run, so that no text the link
  // resolution looks for is cut by a token boundary into pieces it misses.
  void FlushPlain() {
    if (pPlain.isEmpty()) return;
    pOut += PageText::FromText(pPlain);
    pPlain.clear();
  }
  QString& pOut;
  QString pPlain;
};

// The length of a number starting at `at`, 0 when none starts there.
qsizetype numberLength(QStringView line, qsizetype at) {
  const qsizetype size = line.size();
  // "&hFF" gives 4. "&b102" also gives 4, since 2 is no binary digit, and a prefix without digits
  // gives 0, which leaves the "&" plain.
  if (line[at] == u'&' && at + 1 < size) {
    const QChar base = line[at + 1].toLower();
    auto digitOf = [base](QChar c) {
      if (base == u'h' || base == u'c') return isHexDigit(c);
      if (base == u'b') return c == u'0' || c == u'1';
      if (base == u'o') return c >= u'0' && c <= u'7';
      return false;
    };
    qsizetype end = at + 2;
    while (end < size && digitOf(line[end])) ++end;
    return end > at + 2 ? end - at : 0;
  }
  if (!line[at].isDigit()) return 0;
  qsizetype end = at;
  while (end < size && line[end].isDigit()) ++end;
  // The point counts only with a digit after it, so "3.14" gives 4 but "3.ToString" gives 1.
  if (end + 1 < size && line[end] == u'.' && line[end + 1].isDigit()) {
    ++end;
    while (end < size && line[end].isDigit()) ++end;
  }
  // An "e" without digits behind it is left to the word scan: "2e-3" gives 4, "2else" gives 1.
  if (end < size && line[end].toLower() == u'e') {
    qsizetype exponent = end + 1;
    if (exponent < size && (line[exponent] == u'+' || line[exponent] == u'-')) ++exponent;
    if (exponent < size && line[exponent].isDigit()) {
      end = exponent;
      while (end < size && line[end].isDigit()) ++end;
    }
  }
  return end - at;
}

void highlightLine(QStringView line, QString& out) {
  LineMarkup markup(out);
  const qsizetype size = line.size();
  qsizetype first = 0;
  while (first < size && (line[first] == u' ' || line[first] == u'\t')) ++first;
  // A "#" that comes first after the indentation claims the rest of the line, any comment
  // included; elsewhere it is plain.
  if (first < size && line[first] == u'#') {
    markup.Plain(line.left(first));
    markup.Token("preprocessor", line.mid(first));
    return;
  }
  qsizetype at = 0;
  while (at < size) {
    const QChar c = line[at];
    // An apostrophe inside a string does not get here, because the string branch moves past the
    // whole literal.
    if (c == u'\'' || (c == u'/' && at + 1 < size && line[at + 1] == u'/')) {
      markup.Token("comment", line.mid(at));
      return;
    }
    if (c == u'"') {
      qsizetype end = at + 1;
      while (end < size) {
        if (line[end] == u'"') {
          // A doubled quote is a quote within the string, so "a""b" is one token of 6 characters.
          if (end + 1 < size && line[end + 1] == u'"') {
            end += 2;
            continue;
          }
          ++end;
          break;
        }
        ++end;
      }
      markup.Token("string", line.mid(at, end - at));
      at = end;
      continue;
    }
    if (isWordStart(c)) {
      qsizetype end = at + 1;
      while (end < size && isWordChar(line[end])) ++end;
      const QStringView word = line.mid(at, end - at);
      // The whole word is compared, so "Remove" starts no comment.
      if (textEquals(word, u"Rem")) {
        markup.Token("comment", line.mid(at));
        return;
      }
      if (isKeyword(word))
        markup.Token("keyword", word);
      else
        markup.Plain(word);
      at = end;
      continue;
    }
    if (const qsizetype length = numberLength(line, at); length > 0) {
      markup.Token("number", line.mid(at, length));
      at += length;
      continue;
    }
    // Moving on by one character keeps the loop going forward. Both halves of a surrogate pair
    // meet again in the plain run before it is encoded.
    markup.Plain(line.mid(at, 1));
    ++at;
  }
}

}  // namespace

namespace XojoHighlight {

QString ToMarkup(const QString& code) {
  QString out;
  out.reserve(code.size() * 2);
  qsizetype start = 0;
  // Empty code makes one pass over an empty line. Line feeds are kept one for one, and a last line
  // without one gets none added.
  while (true) {
    const qsizetype end = code.indexOf(u'\n', start);
    highlightLine(QStringView(code).mid(start, end < 0 ? -1 : end - start), out);
    if (end < 0) break;
    out += u'\n';
    start = end + 1;
  }
  return out;
}

}  // namespace XojoHighlight
