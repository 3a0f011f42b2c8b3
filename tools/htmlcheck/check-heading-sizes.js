#!/usr/bin/env node
// Loads generated pages in headless Chromium, narrow and wide, and reports
// every heading of a note or comment (a heading inside ".prose", as the
// Markdown conversion writes them) whose text is larger than the title of
// the section it stands in. The title is the heading that opens the
// heading's section element, the summary of its folded note, or else the
// nearest heading before it outside any note.
//
//   node check-heading-sizes.js PAGE...
//
// Exit code 0 when no heading is larger and at least one was looked at, 1
// otherwise, 2 for bad use. The browser is CHROMIUM_PATH, else
// /usr/bin/chromium.
"use strict";

const { kViewports, pageUrl, launchBrowser } = require("./browser");

// Runs in the page: each note heading with its size and its title's.
function measure() {
  const kHeadings = "h1, h2, h3, h4, h5, h6";
  const size = (element) => parseFloat(getComputedStyle(element).fontSize);
  const describe = (element) => element.tagName.toLowerCase() + " " + JSON.stringify(element.textContent.trim());
  // The contents list's own small heading titles no part of the page.
  const outsideNotes = [...document.querySelectorAll(kHeadings + ", summary")].filter(
    (e) => !e.closest(".prose, nav"));
  const titleOf = (heading) => {
    const holder = heading.closest("section, details");
    if (holder && holder.tagName === "DETAILS") return holder.querySelector(":scope > summary");
    if (holder) {
      const opening = holder.querySelector(":scope > :is(" + kHeadings + ")");
      if (opening) return opening;
    }
    let before = null;
    for (const candidate of outsideNotes)
      if (candidate.compareDocumentPosition(heading) & Node.DOCUMENT_POSITION_FOLLOWING) before = candidate;
    return before;
  };
  return [...document.querySelectorAll(".prose :is(" + kHeadings + ")")].map((heading) => {
    const title = titleOf(heading);
    return {
      heading: describe(heading),
      size: size(heading),
      title: title ? describe(title) : null,
      titleSize: title ? size(title) : 0,
    };
  });
}

async function main() {
  const pages = process.argv.slice(2);
  if (pages.length === 0) {
    console.error("usage: check-heading-sizes.js PAGE...");
    return 2;
  }
  const browser = await launchBrowser(["--allow-file-access-from-files"]);
  let failures = 0;
  let looked = 0;
  try {
    for (const viewport of kViewports) {
      const context = await browser.newContext({ viewport: { width: viewport.width, height: viewport.height } });
      const page = await context.newPage();
      for (const file of pages) {
        await page.goto(pageUrl(file), { waitUntil: "load" });
        for (const found of await page.evaluate(measure)) {
          looked++;
          if (!found.title) {
            failures++;
            console.log("ERROR " + file + " (" + viewport.label + "): " + found.heading + " stands under no title");
          } else if (found.size > found.titleSize + 0.01) {
            failures++;
            console.log("ERROR " + file + " (" + viewport.label + "): " + found.heading + " is " + found.size +
                        " px, larger than its title " + found.title + " at " + found.titleSize + " px");
          }
        }
      }
      await context.close();
    }
  } finally {
    await browser.close();
  }
  console.log("checked " + looked + " note headings on " + pages.length + " pages");
  return failures || looked === 0 ? 1 : 0;
}

main().then(
  (code) => process.exit(code),
  (error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
