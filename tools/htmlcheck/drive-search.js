#!/usr/bin/env node
// Drives the search box of generated pages in headless Chromium, as a reader
// would with the keyboard.
//
//   node drive-search.js check PAGE QUERY NAME OWNER TARGET [--screenshots DIR --shot NAME --shot-query TEXT]
//     On PAGE: the box shows and the index is not loaded before it is used;
//     "/" and "s" focus the box from the page but are typed inside it;
//     typing QUERY lists NAME with OWNER; the arrows move the selection;
//     Escape clears the box; Return opens the first hit, whose page is
//     TARGET (a file name). Optionally saves shots of the search with the
//     hits of the shot query, narrow and wide, light and dark.
//   node drive-search.js rank PAGE QUERY...
//     Puts each QUERY in the box of PAGE and prints its first three hits,
//     each with its name, kind, owner, marks and summary, as one JSON line.
//   node drive-search.js time PAGE QUERY...
//     Types each QUERY a key at a time and prints, per key, the time from
//     the key press until the hits are laid out and until the next frame.
//   node drive-search.js read INDEX
//     Runs an index file in an empty context and prints what it added.
//
// Lines start with "OK", "ERROR", "SHOT", "RANK" or "TIME"; exit code 0 when nothing
// went wrong, 1 when something did, 2 for bad use. The browser is
// CHROMIUM_PATH, else /usr/bin/chromium.
"use strict";

const fs = require("fs");
const vm = require("vm");
const { kViewports, pageUrl, launchBrowser, saveShots, watchPage: watch } = require("./browser");

// Without file access beyond the page's own: the search must work as a
// reader's browser opens the pages.
function launch() { return launchBrowser(); }

async function openSearchPage(context, file, problems) {
  const page = await context.newPage();
  watch(page, problems);
  await page.goto(pageUrl(file), { waitUntil: "load" });
  return page;
}

const hitTexts = (page) =>
  page.$$eval("#site-search-results [role=option]", (options) =>
    options.map((option) => Array.from(option.children, (part) => part.textContent)));

async function waitForHits(page) {
  await page.waitForFunction(() => {
    const box = document.querySelector(".site-search");
    return box && box.getAttribute("data-search-state") === "ready" &&
      document.querySelectorAll("#site-search-results [role=option]").length > 0;
  }, null, { timeout: 10000 });
}

async function check(args) {
  const [file, query, name, owner, target] = args.positional;
  const problems = [];
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: kViewports[1] });
    const page = await openSearchPage(context, file, problems);
    const box = page.locator(".site-search");
    const input = page.locator("#site-search-input");
    if (!(await box.isVisible())) problems.push("the search box stays hidden");
    // The page's other scripts (the project tree's) load as they will.
    const loadedEarly = await page.$$eval("script[src]", (scripts) => {
      const index = document.querySelector("script[data-search-index]").getAttribute("data-search-index");
      return scripts.filter((script) => script.src === new URL(index, location.href).href).length;
    });
    if (loadedEarly) problems.push("an index is loaded before the box is used");

    // "/" from the page focuses the box; "s" and "/" inside it are text.
    await page.locator("body").click({ position: { x: 5, y: 300 } });
    await page.keyboard.press("/");
    if (!(await input.evaluate((element) => element === document.activeElement)))
      problems.push("\"/\" does not focus the box");
    await page.keyboard.type("s/s");
    if ((await input.inputValue()) !== "s/s") problems.push("\"s\" and \"/\" are not typed into the box");
    await page.keyboard.press("Escape");
    if ((await input.inputValue()) !== "") problems.push("Escape does not clear the box");
    if (await page.locator("[data-search-panel]").isVisible()) problems.push("Escape leaves the hits open");
    await page.keyboard.press("Escape");
    if (await input.evaluate((element) => element === document.activeElement))
      problems.push("a second Escape stays in the box");
    await page.keyboard.press("s");
    if (!(await input.evaluate((element) => element === document.activeElement)))
      problems.push("\"s\" does not focus the box");

    await page.keyboard.type(query);
    await waitForHits(page);
    const hits = await hitTexts(page);
    console.log("HITS " + JSON.stringify(hits));
    if (!hits.some((hit) => hit[0] === name && hit.includes(owner)))
      problems.push(`typing ${JSON.stringify(query)} does not list ${name} of ${owner}`);
    const status = await page.locator("#site-search-input ~ [data-search-panel] [role=status]").textContent();
    if (!/name/.test(status)) problems.push("the status says nothing of the hits: " + JSON.stringify(status));

    // The arrows move the selection, wrapping at the ends.
    const selectedIndex = () => page.$$eval("#site-search-results [role=option]", (options) =>
      options.findIndex((option) => option.getAttribute("aria-selected") === "true"));
    await page.keyboard.press("ArrowDown");
    if ((await selectedIndex()) !== 0) problems.push("ArrowDown does not select the first hit");
    const active = await input.getAttribute("aria-activedescendant");
    if (!active || !(await page.locator("#" + active).count())) problems.push("the selection is not announced");
    await page.keyboard.press("ArrowUp");
    if ((await selectedIndex()) !== hits.length - 1) problems.push("ArrowUp from the first does not reach the last");
    await page.keyboard.press("ArrowDown");
    if ((await selectedIndex()) !== 0) problems.push("ArrowDown from the last does not wrap to the first");

    // Return opens the selected hit: the first one here.
    await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
    const opened = decodeURIComponent(new URL(page.url()).pathname.split("/").pop());
    if (opened !== target) problems.push("Return opens " + opened + ", not " + target);
    await context.close();

    if (args.screenshots) {
      await saveShots(browser, args.screenshots, args.shot, async (shotContext) => {
        const shotPage = await openSearchPage(shotContext, file, problems);
        await shotPage.locator("#site-search-input").click();
        await shotPage.keyboard.type(args.shotQuery || query);
        await waitForHits(shotPage);
        await shotPage.keyboard.press("ArrowDown");
        return shotPage;
      });
    }
  } finally {
    await browser.close();
  }
  for (const problem of problems) console.log("ERROR " + problem);
  if (!problems.length) console.log("OK " + file);
  return problems.length ? 1 : 0;
}

// Opens FILE wide, puts the focus in its box and waits for the box to load
// its names; prints how long that took.
async function openLoadedSearch(browser, file, problems) {
  const context = await browser.newContext({ viewport: kViewports[1] });
  const page = await openSearchPage(context, file, problems);
  const input = page.locator("#site-search-input");
  const loadStart = Date.now();
  await input.focus();
  await page.waitForFunction(() =>
    document.querySelector(".site-search").getAttribute("data-search-state") === "ready",
  null, { timeout: 60000 });
  console.log("TIME load " + (Date.now() - loadStart) + " ms");
  return { context, page, input };
}

// The first three hits of each query, as a reader sees them.
async function rank(args) {
  const [file, ...queries] = args.positional;
  const problems = [];
  const browser = await launch();
  try {
    const { context, page, input } = await openLoadedSearch(browser, file, problems);
    for (const query of queries) {
      // The box shows its hits as it takes the text.
      await input.fill(query);
      const hits = await page.$$eval("#site-search-results [role=option]", (options) =>
        options.slice(0, 3).map((option) => {
          const text = (selector) => {
            const part = option.querySelector(selector);
            return part ? part.textContent : "";
          };
          return {
            name: text(".search-hit-name"), kind: text(".search-hit-kind"), owner: text(".search-hit-owner"),
            marks: Array.from(option.querySelectorAll(".search-hit-marks .badge"), (mark) => mark.textContent),
            summary: text(".search-hit-summary")
          };
        }));
      console.log("RANK " + JSON.stringify({ query, hits }));
    }
    await context.close();
  } finally {
    await browser.close();
  }
  for (const problem of problems) console.log("ERROR " + problem);
  return problems.length ? 1 : 0;
}

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function time(args) {
  const [file, ...queries] = args.positional;
  const problems = [];
  const browser = await launch();
  try {
    const { context, page, input } = await openLoadedSearch(browser, file, problems);
    // The page stamps each key press; a listener added after the box's own
    // runs once the box has shown its hits.
    await page.evaluate(() => {
      const box = document.querySelector("#site-search-input");
      const list = document.querySelector("#site-search-results");
      window.searchTimes = [];
      let pressed = 0;
      box.addEventListener("keydown", () => { pressed = performance.now(); }, true);
      box.addEventListener("input", () => {
        void list.offsetHeight;  // the hits laid out
        const laidOut = performance.now() - pressed;
        requestAnimationFrame(() => {
          window.searchTimes.push({ laidOut, frame: performance.now() - pressed, hits: list.children.length });
        });
      });
    });
    const laidOut = [];
    const frames = [];
    for (const query of queries) {
      await input.fill("");
      await page.evaluate(() => { window.searchTimes = []; });
      let typed = 0;
      for (const key of query) {
        await page.keyboard.type(key);
        await page.waitForFunction((count) => window.searchTimes.length >= count, ++typed);
      }
      const times = await page.evaluate(() => window.searchTimes);
      times.forEach((entry, i) => {
        laidOut.push(entry.laidOut);
        frames.push(entry.frame);
        console.log(`TIME key ${JSON.stringify(query.slice(0, i + 1))}: ${entry.laidOut.toFixed(1)} ms to the hits, ` +
          `${entry.frame.toFixed(1)} ms to the next frame, ${entry.hits} hits`);
      });
    }
    if (laidOut.length) {
      console.log(`TIME per key over ${laidOut.length} keys: median ${median(laidOut).toFixed(1)} ms, ` +
        `worst ${Math.max(...laidOut).toFixed(1)} ms to the hits; median ${median(frames).toFixed(1)} ms, ` +
        `worst ${Math.max(...frames).toFixed(1)} ms to the next frame`);
    }
    await context.close();
  } finally {
    await browser.close();
  }
  for (const problem of problems) console.log("ERROR " + problem);
  return problems.length ? 1 : 0;
}

function read(args) {
  const [file] = args.positional;
  const sandbox = { self: {} };
  vm.runInNewContext(fs.readFileSync(file, "utf8"), sandbox, { filename: file, timeout: 10000 });
  process.stdout.write(JSON.stringify(sandbox.self.ZobrinSearchIndex || null));
  return 0;
}

function parseArguments(argv) {
  const args = { mode: argv[0], positional: [], screenshots: null, shot: "search", shotQuery: null };
  for (let i = 1; i < argv.length; i++) {
    if (argv[i] === "--screenshots") args.screenshots = argv[++i];
    else if (argv[i] === "--shot") args.shot = argv[++i];
    else if (argv[i] === "--shot-query") args.shotQuery = argv[++i];
    else args.positional.push(argv[i]);
  }
  return args;
}

async function main() {
  const args = parseArguments(process.argv.slice(2));
  if (args.mode === "check" && args.positional.length === 5) return check(args);
  if (args.mode === "time" && args.positional.length >= 2) return time(args);
  if (args.mode === "rank" && args.positional.length >= 2) return rank(args);
  if (args.mode === "read" && args.positional.length === 1) return read(args);
  console.error("usage: drive-search.js check PAGE QUERY NAME OWNER TARGET | rank PAGE QUERY... | time PAGE QUERY... | " +
    "read INDEX");
  return 2;
}

main().then(
  (code) => process.exit(code),
  (error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
