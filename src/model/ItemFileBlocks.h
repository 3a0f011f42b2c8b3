#pragma once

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
// opening line looks its close up in that index. Time and memory are linear
// in the text; only tags longer than kIndexedLength characters, which no
// item file uses, are checked against their closes one at a time.
class ItemFileBlocks {
 public:
  struct Block {
    QString tag;    // the word after "#tag", up to the line end or comma
    QString body;   // after that line end or comma, up to the closing "#tag End"
    qsizetype end;  // 0-based, just after the tag word of the closing text
    qsizetype bodyStart;  // 0-based, where the body begins
  };

  // How much of the word after a closing "#tag End" the index keeps.
  static constexpr qsizetype kIndexedLength = 64;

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
  // Part of the text: the word after a closing "#tag End", at most
  // kIndexedLength characters of it.
  struct Word {
    qsizetype start;
    qsizetype length;
  };
  struct WordRange {
    int first;
    int end;
  };

  std::optional<Block> BlockAt(const Opening& opening) const;
  // The distinct words, in order, that begin with the tag's first
  // characters (as many as words are kept of); empty when none does.
  WordRange WordsBeginningWith(qsizetype tag, qsizetype length, WordRange within) const;
  // The first close at or after `from` whose word begins with the tag,
  // among the closes of those words.
  std::optional<qsizetype> CloseAfter(WordRange words, qsizetype tag, qsizetype length, qsizetype from) const;
  int CompareWith(const Word& word, qsizetype tag, qsizetype length) const;
  void SweepTo(qsizetype position) const;
  void SetFirstClose(int word, int close) const;

  const QString pText;
  std::vector<Opening> pOpenings;

  // The closing texts in text order; for each, its word as the rank of that
  // word among the distinct words, and the next close with the same word.
  std::vector<qsizetype> pCloses;
  std::vector<int> pCloseWord;
  std::vector<int> pNextWithWord;
  std::vector<Word> pWords;  // distinct, in order without regard to case
  std::vector<int> pFirstWithWord;

  // A sweep over the closes as the searches move through the text: for each
  // word the first of its closes not before the sweep, and a tree of the
  // smallest of their positions over ranges of words, so that the first
  // close of any tag after a position is one look-up.
  mutable std::vector<int> pFirstUnswept;
  mutable std::vector<qsizetype> pSmallest;  // leaves from pWords.size() on
  mutable qsizetype pSwept = 0;              // closes before this one lie before pSweptTo
  mutable qsizetype pSweptTo = 0;
};
