#include "markdown/MarkdownCleaner.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cstring>
#include <gumbo.h>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

enum class Form { Blocks, Phrase };

// The elements whose content is no text to read.
bool DropsContent(GumboTag tag) { return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE; }

// The elements whose text the parser takes literally, markup included: it is
// written back encoded.
bool HoldsRawText(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_TEXTAREA: case GUMBO_TAG_TITLE:
    case GUMBO_TAG_XMP: case GUMBO_TAG_IFRAME: case GUMBO_TAG_NOEMBED: case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOSCRIPT: case GUMBO_TAG_PLAINTEXT:
      return true;
    default:
      return false;
  }
}

bool IsVoid(GumboTag tag) {
  return tag == GUMBO_TAG_BR || tag == GUMBO_TAG_HR || tag == GUMBO_TAG_IMG || tag == GUMBO_TAG_COL;
}

// The allowed elements of blocks: a phrase leaves their tags out, keeping
// what they hold.
bool IsBlock(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_P: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4:
    case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_UL: case GUMBO_TAG_OL: case GUMBO_TAG_LI:
    case GUMBO_TAG_DL: case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_PRE:
    case GUMBO_TAG_HR: case GUMBO_TAG_DIV: case GUMBO_TAG_TABLE: case GUMBO_TAG_CAPTION: case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_COL: case GUMBO_TAG_THEAD: case GUMBO_TAG_TBODY: case GUMBO_TAG_TFOOT: case GUMBO_TAG_TR:
    case GUMBO_TAG_TH: case GUMBO_TAG_TD:
      return true;
    default:
      return false;
  }
}

// The allowed elements of phrases.
bool IsPhrase(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_A: case GUMBO_TAG_IMG: case GUMBO_TAG_BR: case GUMBO_TAG_EM: case GUMBO_TAG_STRONG:
    case GUMBO_TAG_I: case GUMBO_TAG_B: case GUMBO_TAG_U: case GUMBO_TAG_S: case GUMBO_TAG_DEL: case GUMBO_TAG_INS:
    case GUMBO_TAG_CODE: case GUMBO_TAG_KBD: case GUMBO_TAG_SAMP: case GUMBO_TAG_VAR: case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP: case GUMBO_TAG_CITE: case GUMBO_TAG_Q: case GUMBO_TAG_ABBR: case GUMBO_TAG_DFN:
    case GUMBO_TAG_MARK: case GUMBO_TAG_SMALL: case GUMBO_TAG_SPAN:
      return true;
    default:
      return false;
  }
}

bool IsAllowed(GumboTag tag) { return IsBlock(tag) || IsPhrase(tag); }

// The allowed elements that hold phrasing content only: one that holds a
// block (a bold run left open across a footnote list) keeps its content
// without its tags.
bool HoldsPhrasesOnly(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4: case GUMBO_TAG_H5:
    case GUMBO_TAG_H6: case GUMBO_TAG_PRE:
      return true;
    default:
      return IsPhrase(tag);
  }
}

std::string_view View(const GumboStringPiece& piece) { return {piece.data, piece.length}; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

// Whether a name as written is one an author of HTML writes: a letter, then
// letters, digits, "-", "_", ":" or ".". Prose that holds "<" followed by a
// letter makes a start tag of what follows, whose "names" are words and
// punctuation, "<" above all.
bool IsNameLike(std::string_view name) {
  if (name.empty() || !(IsAsciiLetter(name[0]) || name[0] == '_' || name[0] == ':')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '_' || c == ':' || c == '.';
  });
}

// The start tag's name as written, after its "<".
std::string_view WrittenTagName(const GumboElement& element) {
  const std::string_view tag = View(element.original_tag);
  std::size_t end = 1;
  while (end < tag.size() && !std::strchr(" \t\n\f\r/>", tag[end])) ++end;
  return tag.substr(1, end - 1);
}

// A start tag that stands for prose, not markup: an HTML element no standard
// knows, or one with a "name" no attribute has.
bool IsProseTag(const GumboNode& node) {
  const GumboElement& element = node.v.element;
  if (element.tag_namespace != GUMBO_NAMESPACE_HTML) return false;
  if (element.original_tag.length < 2 || element.original_tag.data[0] != '<') return false;
  if (element.tag == GUMBO_TAG_UNKNOWN) return true;
  if (!IsNameLike(WrittenTagName(element))) return true;
  for (unsigned i = 0; i < element.attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
    if (!IsNameLike(View(attribute->original_name))) return true;
  }
  return false;
}

// Calls visit on every element under the node, in document order, without
// recursion: a fragment may nest deeper than a stack goes.
template <typename Visit>
void ForEachElement(const GumboNode& top, Visit visit) {
  std::vector<const GumboNode*> pending{&top};
  while (!pending.empty()) {
    const GumboNode& node = *pending.back();
    pending.pop_back();
    if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) continue;
    visit(node);
    const GumboVector& children = node.v.element.children;
    for (unsigned i = children.length; i-- > 0;) pending.push_back(static_cast<const GumboNode*>(children.data[i]));
  }
}

void AppendEncoded(std::string& out, std::string_view text, bool attribute) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': if (attribute) { out += "&quot;"; break; } [[fallthrough]];
      default: out += c;
    }
  }
}

// The scheme of an address as a browser reads it (tabs and line breaks
// inside, blanks and control characters around, ignored), lower-cased;
// empty for a relative address.
std::string SchemeOf(std::string_view url) {
  std::string compact;
  for (const char c : url)
    if (c != '\t' && c != '\n' && c != '\r') compact += c;
  std::size_t start = 0;
  while (start < compact.size() && static_cast<unsigned char>(compact[start]) <= ' ') ++start;
  std::string scheme;
  for (std::size_t i = start; i < compact.size(); ++i) {
    const char c = compact[i];
    if (c == ':') return scheme.empty() ? std::string("?") : scheme;
    const bool fits = IsAsciiLetter(c) || (!scheme.empty() && (IsAsciiDigit(c) || c == '+' || c == '-' || c == '.'));
    if (!fits) break;
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return std::string();
}

bool IsSafeAddress(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  return scheme.empty() || scheme == "http" || scheme == "https" || scheme == "mailto";
}

// The classes the converter gives its footnote markup.
bool IsFootnoteClassList(std::string_view classes) {
  bool any = false;
  std::size_t at = 0;
  while (at < classes.size()) {
    const std::size_t end = std::min(classes.find_first_of(" \t\n\f\r", at), classes.size());
    const std::string_view token = classes.substr(at, end - at);
    if (!token.empty()) {
      if (token != "footnote" && token != "footnotes" && token != "reversefootnote" && token != "glossary")
        return false;
      any = true;
    }
    at = end + 1;
  }
  return any;
}

bool HasFootnoteClass(const GumboElement& element) {
  const GumboAttribute* classes = gumbo_get_attribute(&element.attributes, "class");
  return classes && IsFootnoteClassList(classes->value);
}

bool IsCell(GumboTag tag) { return tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH; }
bool IsAlignment(std::string_view value) { return value == "left" || value == "right" || value == "center"; }
std::string AlignmentStyle(std::string_view alignment) { return "text-align: " + std::string(alignment) + ';'; }

// Whether a block the cleaner writes stands anywhere under the element.
bool HoldsBlock(const GumboNode& element) {
  bool found = false;
  ForEachElement(element, [&](const GumboNode& node) {
    const GumboElement& inner = node.v.element;
    found = found || (&node != &element && inner.tag_namespace == GUMBO_NAMESPACE_HTML && IsBlock(inner.tag));
  });
  return found;
}

bool IsUsableId(std::string_view id) {
  return !id.empty() && id.find_first_of(" \t\n\f\r") == std::string_view::npos;
}

// Past this depth an element keeps its text but not its tags, and the walk
// goes on without recursion, so no fragment nests deep enough to exhaust
// the stack.
constexpr int kMostDepth = 200;

class Writer {
 public:
  Writer(Form form, std::string idPrefix) : form(form), prefix(std::move(idPrefix)) {}

  void CollectIds(const GumboNode& root) {
    ForEachElement(root, [this](const GumboNode& node) {
      if (const GumboAttribute* id = gumbo_get_attribute(&node.v.element.attributes, "id")) ids.insert(id->value);
    });
  }

  void Children(const GumboNode& node, int depth) {
    const GumboVector& children = node.v.element.children;
    for (unsigned i = 0; i < children.length; ++i) Node(*static_cast<const GumboNode*>(children.data[i]), depth);
  }

  std::string out;

 private:
  void Node(const GumboNode& node, int depth) {
    switch (node.type) {
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE:
        Element(node, depth);
        return;
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        Text(node);
        return;
      default:
        return;  // comments
    }
  }

  void Text(const GumboNode& node) {
    const GumboNode* parent = node.parent;
    const std::string_view asWritten = View(node.v.text.original_text);
    // Text as written reads the same again wherever it is not raw text.
    const bool same = node.type != GUMBO_NODE_CDATA && parent && parent->type == GUMBO_NODE_ELEMENT &&
                      parent->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
                      !HoldsRawText(parent->v.element.tag) && !asWritten.empty() &&
                      asWritten.find('<') == std::string_view::npos && asWritten.find('\0') == std::string_view::npos;
    const std::size_t start = out.size();
    if (same)
      out += asWritten;
    else
      AppendEncoded(out, node.v.text.text, false);
    if (form == Form::Phrase) CollapseBlanks(start);
  }

  // A phrase runs on one line: every run of blanks and line breaks from
  // `start` on becomes one blank.
  void CollapseBlanks(std::size_t start) {
    std::size_t to = start;
    for (std::size_t from = start; from < out.size(); ++from) {
      const char c = out[from];
      const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
      if (!blank)
        out[to++] = c;
      else if (to > 0 && out[to - 1] != ' ')
        out[to++] = ' ';
    }
    out.resize(to);
  }

  void TextOnly(const GumboNode& top) {
    std::vector<const GumboNode*> pending{&top};
    while (!pending.empty()) {
      const GumboNode& node = *pending.back();
      pending.pop_back();
      if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA) {
        AppendEncoded(out, node.v.text.text, false);
      } else if ((node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) &&
                 !DropsContent(node.v.element.tag)) {
        const GumboVector& children = node.v.element.children;
        for (unsigned i = children.length; i-- > 0;) pending.push_back(static_cast<const GumboNode*>(children.data[i]));
      }
    }
  }

  void Separate() {
    if (!out.empty() && out.back() != ' ') out += ' ';
  }

  void Element(const GumboNode& node, int depth) {
    const GumboElement& element = node.v.element;
    const GumboTag tag = element.tag;
    if (DropsContent(tag) || (node.parse_flags & GUMBO_INSERTION_FROM_ISINDEX)) return;
    if (depth >= kMostDepth) {
      TextOnly(node);
      return;
    }
    const bool allowed =
        node.type == GUMBO_NODE_ELEMENT && element.tag_namespace == GUMBO_NAMESPACE_HTML && IsAllowed(tag);
    // Tags the source never wrote (a table's body, a paragraph made of a
    // stray end tag) are the parser's; a browser makes them again.
    const bool implied = (node.parse_flags & GUMBO_INSERTION_IMPLIED) ||
                         ((node.parse_flags & GUMBO_INSERTION_CONVERTED_FROM_END_TAG) && tag == GUMBO_TAG_P);
    if (!allowed || implied || (form == Form::Blocks && HoldsPhrasesOnly(tag) && HoldsBlock(node))) {
      Children(node, depth + 1);
      return;
    }
    // A paragraph the parser closed before it held anything: the converter
    // puts a table or a definition list inside one.
    if (tag == GUMBO_TAG_P && element.children.length == 0 && (node.parse_flags & GUMBO_INSERTION_IMPLICIT_END_TAG))
      return;
    if (tag == GUMBO_TAG_IMG) {
      const GumboAttribute* src = gumbo_get_attribute(&element.attributes, "src");
      if (!src || !IsSafeAddress(src->value)) {
        // No picture to show: its text stands in.
        if (const GumboAttribute* alt = gumbo_get_attribute(&element.attributes, "alt"))
          AppendEncoded(out, alt->value, false);
        return;
      }
    }
    if (form == Form::Phrase) {
      if (HasFootnoteClass(element)) return;
      if (IsBlock(tag) || tag == GUMBO_TAG_BR) {
        Separate();
        Children(node, depth + 1);
        Separate();
        return;
      }
    }
    const char* name = gumbo_normalized_tagname(tag);
    out += '<';
    out += name;
    Attributes(element);
    if (IsVoid(tag)) {
      const std::string_view written = View(element.original_tag);
      out += written.size() >= 2 && written.substr(written.size() - 2) == "/>" ? " />" : ">";
      return;
    }
    out += '>';
    // The parser drops a line break right after <pre>: one that the text
    // still begins with had another before it.
    if (tag == GUMBO_TAG_PRE && element.children.length > 0) {
      const auto* first = static_cast<const GumboNode*>(element.children.data[0]);
      if ((first->type == GUMBO_NODE_TEXT || first->type == GUMBO_NODE_WHITESPACE) && first->v.text.text[0] == '\n')
        out += '\n';
    }
    Children(node, depth + 1);
    out += "</";
    out += name;
    out += '>';
  }

  void AttributeAsWritten(const GumboAttribute& attribute) {
    out += ' ';
    out += attribute.name;
    const std::string_view value = View(attribute.original_value);
    if (value.empty()) return;
    out += '=';
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
      out += value;
      return;
    }
    Attribute(attribute.value);
  }

  void Attribute(std::string_view value) {
    out += '"';
    AppendEncoded(out, value, true);
    out += '"';
  }

  void Attributes(const GumboElement& element) {
    const GumboTag tag = element.tag;
    for (unsigned i = 0; i < element.attributes.length; ++i) {
      const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
      const std::string_view name = attribute.name;
      const std::string_view value = attribute.value;
      if (name == "id") {
        if (form == Form::Blocks && IsUsableId(value)) {
          std::string id = prefix + std::string(value);
          // The converter names two headings of one title alike.
          for (int n = 2; !usedIds.insert(id).second; ++n) id = prefix + std::string(value) + '-' + std::to_string(n);
          out += " id=";
          Attribute(id);
        }
      } else if (name == "href") {
        if (tag != GUMBO_TAG_A || !IsSafeAddress(value)) continue;
        if (form == Form::Blocks && value.size() > 1 && value[0] == '#' && ids.count(std::string(value.substr(1)))) {
          out += " href=";
          Attribute('#' + prefix + std::string(value.substr(1)));
        } else {
          AttributeAsWritten(attribute);
        }
      } else if (name == "src") {
        if (tag == GUMBO_TAG_IMG) AttributeAsWritten(attribute);
      } else if (name == "alt") {
        if (tag == GUMBO_TAG_IMG) AttributeAsWritten(attribute);
      } else if (name == "title") {
        AttributeAsWritten(attribute);
      } else if (name == "class") {
        if (IsFootnoteClassList(value)) AttributeAsWritten(attribute);
      } else if (name == "colspan" || name == "rowspan") {
        if (IsCell(tag) && AllDigits(value)) AttributeAsWritten(attribute);
      } else if (name == "start") {
        if (tag == GUMBO_TAG_OL && AllDigits(value)) AttributeAsWritten(attribute);
      } else if (name == "align") {
        // A cell's alignment, in the form pages take it now.
        if (IsCell(tag) && IsAlignment(value)) {
          out += " style=";
          Attribute(AlignmentStyle(value));
        }
      } else if (name == "style") {
        // That form only, so that cleaning what was cleaned changes nothing.
        if (IsCell(tag) && (value == AlignmentStyle("left") || value == AlignmentStyle("right") ||
                            value == AlignmentStyle("center")))
          AttributeAsWritten(attribute);
      }
    }
    // An image always says what it shows, if only with nothing.
    if (tag == GUMBO_TAG_IMG && !gumbo_get_attribute(&element.attributes, "alt")) out += " alt=\"\"";
  }

  Form form;
  std::string prefix;
  std::unordered_set<std::string> ids;      // the ids of the fragment, as the converter wrote them
  std::unordered_set<std::string> usedIds;  // the ids written, prefixed
};

// As many rounds of prose tags turned into text as a text may take: each
// round shows what the last one's tags had swallowed.
constexpr int kMostProseRounds = 32;

GumboOutput* ParseFragment(const std::string& source) {
  GumboOptions options = kGumboDefaultOptions;
  options.fragment_context = GUMBO_TAG_DIV;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  options.max_errors = 0;
  return gumbo_parse_with_options(&options, source.data(), source.size());
}

std::string Clean(std::string source, Form form, const std::string& idPrefix) {
  GumboOutput* output = ParseFragment(source);
  for (int round = 0; round < kMostProseRounds; ++round) {
    std::vector<std::size_t> offsets;
    ForEachElement(*output->root, [&](const GumboNode& node) {
      if (IsProseTag(node)) offsets.push_back(static_cast<std::size_t>(node.v.element.original_tag.data - source.data()));
    });
    if (offsets.empty()) break;
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    for (auto at = offsets.rbegin(); at != offsets.rend(); ++at) source.replace(*at, 1, "&lt;");
    output = ParseFragment(source);
  }
  Writer writer(form, idPrefix);
  if (form == Form::Blocks) writer.CollectIds(*output->root);
  writer.Children(*output->root, 0);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return std::move(writer.out);
}

}  // namespace

namespace mmd {

QString CleanConvertedHtml(const QString& html, const QString& idPrefix) {
  if (html.isEmpty()) return html;
  const std::string clean = Clean(html.toStdString(), Form::Blocks, idPrefix.toStdString());
  return QString::fromUtf8(clean.data(), static_cast<qsizetype>(clean.size()));
}

QString ConvertedIdPrefix(const QString& markdown) {
  const QByteArray hash = QCryptographicHash::hash(markdown.toUtf8(), QCryptographicHash::Sha1);
  return QStringLiteral("md") + QString::fromLatin1(hash.left(4).toHex()) + u'-';
}

QString CleanConversion(const QString& markdown, const QString& html) {
  return html.isEmpty() ? html : CleanConvertedHtml(html, ConvertedIdPrefix(markdown));
}

QString ConvertedPhrase(const QString& cleanedHtml) {
  if (cleanedHtml.isEmpty()) return cleanedHtml;
  const std::string phrase = Clean(cleanedHtml.toStdString(), Form::Phrase, std::string());
  return QString::fromUtf8(phrase.data(), static_cast<qsizetype>(phrase.size())).trimmed();
}

}  // namespace mmd
