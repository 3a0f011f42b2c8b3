#!/usr/bin/env node
// Loads generated pages in headless Chromium at a phone's width and reports
// every word of a table cell that the browser wraps inside itself ("Stri"
// on one line, "ng" on the next), and every page wider than the screen.
// A word is a run of characters without white space within one text node;
// it is broken when its boxes lie on more than one line.
//
//   node check-table-words.js [--width PIXELS] PAGE...
//
// Exit code 0 when no word is broken and no page overflows, 1 otherwise,
// 2 for bad use. The browser is CHROMIUM_PATH, else /usr/bin/chromium.
"use strict";

const { pageUrl, launchBrowser } = require("./browser");

function parseArguments(argv) {
  const options = { width: 390, pages: [] };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--width") options.width = Number(argv[++i]);
    else options.pages.push(argv[i]);
  }
  if (!(options.width > 0)) throw new Error("--width wants a number of pixels");
  return options;
}

// Runs in the page: the broken words of its table cells, how many words it
// looked at, and how far the page reaches past the screen.
function measure() {
  const broken = [];
  let words = 0;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, {
    acceptNode: (node) => (node.parentElement.closest("th, td") ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP),
  });
  const range = document.createRange();
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (const match of node.data.matchAll(/\S+/g)) {
      words++;
      range.setStart(node, match.index);
      range.setEnd(node, match.index + match[0].length);
      const tops = new Set();
      for (const rect of range.getClientRects()) if (rect.width > 0) tops.add(Math.round(rect.top));
      if (tops.size > 1) broken.push(match[0]);
    }
  }
  const overflow = document.documentElement.scrollWidth - window.innerWidth;
  return { broken, words, overflow };
}

async function main() {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error(error.message);
    return 2;
  }
  const browser = await launchBrowser(["--allow-file-access-from-files"]);
  let failures = 0;
  let words = 0;
  try {
    const context = await browser.newContext({ viewport: { width: options.width, height: 844 } });
    const page = await context.newPage();
    for (const file of options.pages) {
      await page.goto(pageUrl(file), { waitUntil: "load" });
      const result = await page.evaluate(measure);
      words += result.words;
      const problems = result.broken.map((word) => "breaks " + JSON.stringify(word) + " inside the word");
      if (result.overflow > 0) problems.push("is " + result.overflow + " px wider than the screen");
      if (problems.length) {
        failures++;
        for (const problem of problems) console.log("ERROR " + file + ": " + problem);
      }
    }
    await context.close();
  } finally {
    await browser.close();
  }
  console.log("checked " + words + " words of table cells on " + options.pages.length + " pages at " +
              options.width + " px");
  return failures ? 1 : 0;
}

main().then(
  (code) => process.exit(code),
  (error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
