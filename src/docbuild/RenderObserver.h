#pragma once

class DocSetProcessor;

// Told by a DocSetProcessor, on the thread that constructs it, what it has
// made before the pages render, so that the build can work beside the
// rendering (make the folders, create the pages' files as the pages join
// their outputs: zobSourceDocOutput::ReportPagesTo).
class RenderObserver {
 public:
  virtual ~RenderObserver() = default;
  // The set is loaded, its template set parsed, and its sources' outputs
  // made and named, still without pages. Told again, with outputs made
  // anew, when the set renders again from its first page.
  virtual void OutputsMade(const DocSetProcessor& processor) = 0;
};
