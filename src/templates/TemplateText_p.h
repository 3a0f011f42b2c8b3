#pragma once

#include <QString>
#include <vector>

// One template text scanned once before it is parsed: where every
// "<!--ZOB:" starts, where its tag's "-->" is, and for every block opening
// where its matching ending tag begins. The parse then takes literal runs,
// tags and block texts by position, so no part of the text is searched or
// copied more than once however deep its blocks nest.
//
// Every "<!--ZOB:" counts, also one written inside another tag, since the
// matching of ends is textual: an ending tag X closes the block opened by O
// when, after O, X is the first occurrence of X not taken by an occurrence
// of O (the same directive text, letter case aside) that lies wholly before
// it. The matching of each kind of block is thus bracket matching over the
// occurrences of its O and X, done for all blocks in one pass with a stack
// per kind.
class TemplateText {
 public:
  // Layout blocks, whose end marker carries no arguments.
  enum LayoutKind { RowPrefix, RowPostfix, ColumnPrefix, ColumnPostfix, kLayoutKinds };

  explicit TemplateText(const QString& contents);

  const QString& Text() const { return text; }
  qsizetype MarkerCount() const { return static_cast<qsizetype>(markers.size()); }
  // The position of marker i's "<!--ZOB:".
  qsizetype MarkerPosition(qsizetype i) const { return markers[i].position; }
  // The position of the first "-->" after marker i, -1 when there is none.
  qsizetype TagEnd(qsizetype i) const { return markers[i].tagEnd; }
  // The first marker at or after the end of marker i's tag.
  qsizetype NextAfterTag(qsizetype i) const { return markers[i].nextAfterTag; }
  // For a marker that starts a layout block: the first marker after it that
  // is its kind's end marker, -1 when there is none (and for other markers).
  qsizetype NextLayoutEnd(qsizetype i) const { return markers[i].nextLayoutEnd; }
  // The marker whose tag is the ending tag matching the block opened at
  // marker i, -1 when it has none anywhere in the text. The ending tag can
  // begin inside the opening tag itself, when its text ends the opening's.
  qsizetype MatchingEnd(qsizetype i) const { return markers[i].matchingEnd; }

 private:
  struct Marker {
    qsizetype position = 0;
    qsizetype tagEnd = -1;
    qsizetype nextAfterTag = 0;
    qsizetype matchingEnd = -1;
    qsizetype nextLayoutEnd = -1;
  };

  void FindMarkers();
  void MatchEnds();

  QString text;
  std::vector<Marker> markers;
};
