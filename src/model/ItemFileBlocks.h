#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// Finds the "#tag" blocks of an item file's text: the blocks that the pattern
//   ^\s*?#tag\s*?(\S*?)(?:\n| *,)(.*?)#tag End\1
// (without regard to case, "^" at every line start, "." matching line ends;
// spaces before the comma, as current IDE versions write "#tag Event , ...")
// finds when searched from a position, match after match, with the same
// tags, bodies and ends, but in time linear in the text.
//
// A regular-expression search costs a scan to the end of the text for every
// "#tag" line whose block is never closed (a stray "#tag EndMethod", a
// misspelt word, a block left open), which makes a file of many such lines
// quadratic. Here every "#tag" of the text is found once, the closing
// "#tag End..." texts are indexed by the word that follows them, and each
// opening line looks its close up in that index.
class ItemFileBlocks {
 public:
  struct Block {
    QString tag;    // the word after "#tag", up to the line end or comma
    QString body;   // after that line end or comma, up to the closing "#tag End"
    qsizetype end;  // 0-based, just after the tag word of the closing text
  };

  explicit ItemFileBlocks(const QString& text);

  // The first block whose "#tag" stands at the start of a line (after blanks
  // only) that begins at or after the 0-based `from`; none when there is no
  // further block. A "#tag" line whose block is never closed is passed over.
  std::optional<Block> Next(qsizetype from) const;

 private:
  struct Opening {
    qsizetype at;         // the "#tag"
    qsizetype lineStart;  // the last line start before it with only blanks between
  };
  // A node of the index of closing texts, reached from the root by the
  // folded characters of the words that follow "#tag End". It holds the
  // closes whose word ends there (or runs deeper than the index), and, once
  // a tag has been looked up there, every close of its subtree in text order.
  struct Node {
    std::vector<int> children;
    std::vector<qsizetype> ending;
    std::optional<std::vector<qsizetype>> below;
  };

  std::optional<Block> BlockAt(const Opening& opening) const;
  // The first close at or after `from` whose word begins with the `length`
  // characters at `tag`, given the node reached by the first of them.
  std::optional<qsizetype> CloseAfter(int node, qsizetype tag, qsizetype length, qsizetype from) const;
  int Child(int node, QChar character) const;
  const std::vector<qsizetype>& ClosesBelow(int node) const;
  void Index(qsizetype close);

  const QString pText;
  std::vector<Opening> pOpenings;
  mutable std::vector<Node> pNodes;  // the closes below a node are gathered when first asked for
  QHash<quint64, int> pChildren;     // (node, folded character) to node
};
