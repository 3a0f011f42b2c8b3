#!/usr/bin/env node
// Drives the project tree of generated pages in headless Chromium.
//
//   node drive-tree.js check PAGE CURRENT OWNER [--screenshots DIR --shot NAME]
//     On PAGE: the tree shows beside the page (a menu button opens it on a
//     narrow screen); the entry linking to CURRENT (a file name) is marked
//     as the current page, or, when OWNER is not "-", the entry of OWNER is
//     marked as the page's element and shown open; the marked entry is
//     scrolled into the tree's view; the arrow keys move the focus along
//     the tree and fold and unfold a branch. Without script the page shows
//     no tree and keeps its breadcrumbs. Optionally saves shots of the page
//     with the tree open, narrow and wide, light and dark.
//
// Lines start with "OK", "ERROR" or "SHOT"; exit code 0 when nothing went
// wrong, 1 when something did, 2 for bad use. The browser is CHROMIUM_PATH,
// else /usr/bin/chromium.
"use strict";

const { kViewports, pageUrl, launchBrowser, saveShots, watchPage: watch } = require("./browser");

async function openWithTree(context, file, problems) {
  const page = await context.newPage();
  watch(page, problems);
  await page.goto(pageUrl(file), { waitUntil: "load" });
  await page.waitForSelector(".project-tree .tree-list", { state: "attached", timeout: 10000 });
  return page;
}

// Opens the tree's panel where it sits behind the menu button.
async function showTree(page) {
  const button = page.locator(".tree-menu-button");
  if (await button.isVisible()) await button.click();
  await page.waitForSelector(".project-tree", { state: "visible", timeout: 5000 });
}

async function checkMarked(page, current, owner, problems, where) {
  const marked = await page.evaluate(() => {
    const label = document.querySelector(".project-tree .tree-current, .project-tree .tree-current-owner");
    if (!label) return null;
    const panel = document.querySelector(".project-tree");
    const box = label.getBoundingClientRect(), view = panel.getBoundingClientRect();
    const openChain = [];
    for (let item = label.closest("li"); item; item = item.parentElement.closest("li")) {
      const toggle = item.querySelector(":scope > .tree-row > .tree-toggle");
      openChain.push(toggle ? toggle.getAttribute("aria-expanded") : "leaf");
    }
    return {
      href: label.getAttribute("href"), owner: label.classList.contains("tree-current-owner"),
      current: label.getAttribute("aria-current"), inView: box.top >= view.top && box.bottom <= view.bottom,
      openChain
    };
  });
  if (!marked) {
    problems.push(where + ": no entry is marked");
    return;
  }
  const wanted = owner === "-" ? current : owner;
  if (decodeURIComponent(marked.href || "") !== wanted) problems.push(where + ": the marked entry links to " + marked.href);
  if (owner === "-" && (marked.owner || marked.current !== "page")) problems.push(where + ": the page is not marked current");
  if (owner !== "-" && !marked.owner) problems.push(where + ": the element is not marked as the page's element");
  if (!marked.inView) problems.push(where + ": the marked entry is not scrolled into view");
  // Every branch above the entry is open; the element of a member page is too.
  const above = marked.openChain.slice(1);
  if (above.some((state) => state !== "true")) problems.push(where + ": a branch above the entry is folded");
  if (owner !== "-" && !["true", "leaf"].includes(marked.openChain[0]))
    problems.push(where + ": the page's element is not open");
}

async function checkKeys(page, problems) {
  const marked = page.locator(".project-tree .tree-current, .project-tree .tree-current-owner").first();
  await marked.focus();
  const focusedText = () => page.evaluate(() => document.activeElement && document.activeElement.textContent);
  const start = await focusedText();
  await page.keyboard.press("ArrowUp");
  const up = await focusedText();
  if (up === start) problems.push("ArrowUp does not move the focus");
  await page.keyboard.press("ArrowDown");
  if ((await focusedText()) !== start) problems.push("ArrowDown does not come back");
  // Home goes to the first entry; a branch there folds and unfolds.
  await page.keyboard.press("Home");
  const branch = await page.evaluate(() => {
    const label = document.activeElement;
    const toggle = label && label.parentElement.querySelector(".tree-toggle");
    return toggle ? toggle.getAttribute("aria-expanded") : null;
  });
  if (branch !== null) {
    await page.keyboard.press(branch === "true" ? "ArrowLeft" : "ArrowRight");
    const after = await page.evaluate(() =>
      document.activeElement.parentElement.querySelector(".tree-toggle").getAttribute("aria-expanded"));
    if (after === branch) problems.push("the arrow keys do not fold or unfold a branch");
  }
}

async function check(args) {
  const [file, current, owner] = args.positional;
  const problems = [];
  const browser = await launchBrowser();
  try {
    for (const viewport of kViewports) {
      const context = await browser.newContext({ viewport });
      const page = await openWithTree(context, file, problems);
      await showTree(page);
      await checkMarked(page, current, owner, problems, viewport.label);
      if (viewport.label === "wide") await checkKeys(page, problems);
      await context.close();
    }
    const bare = await browser.newContext({ viewport: kViewports[1], javaScriptEnabled: false });
    const page = await bare.newPage();
    await page.goto(pageUrl(file), { waitUntil: "load" });
    if (await page.locator(".project-tree, .tree-menu-button").count()) problems.push("without script a tree shows");
    if (!(await page.locator(".breadcrumbs a").count())) problems.push("without script the breadcrumbs are gone");
    await bare.close();

    if (args.screenshots) {
      await saveShots(browser, args.screenshots, args.shot, async (shotContext) => {
        const shotPage = await openWithTree(shotContext, file, problems);
        await showTree(shotPage);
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

function parseArguments(argv) {
  const args = { mode: argv[0], positional: [], screenshots: null, shot: "tree" };
  for (let i = 1; i < argv.length; i++) {
    if (argv[i] === "--screenshots") args.screenshots = argv[++i];
    else if (argv[i] === "--shot") args.shot = argv[++i];
    else args.positional.push(argv[i]);
  }
  return args;
}

async function main() {
  const args = parseArguments(process.argv.slice(2));
  if (args.mode === "check" && args.positional.length === 3) return check(args);
  console.error("usage: drive-tree.js check PAGE CURRENT OWNER [--screenshots DIR --shot NAME]");
  return 2;
}

main().then(
  (code) => process.exit(code),
  (error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
