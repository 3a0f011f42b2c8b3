#!/usr/bin/env node
// Loads generated pages in headless Chromium and reports every console
// error, script error, dialog a script opens (alert, confirm, prompt: the
// pages run no script that asks anything, so one is text of a project that
// ran as script) and local resource that fails to load. Pages that
// carry a filter box are typed into, to see that the box narrows the list.
// Optionally saves screenshots, narrow and wide, light and dark.
//
//   node check-pages.js [--screenshots DIR] [--shot NAME=PAGE]... PAGE...
//
// Exit code 0 when every page is clean, 1 when any is not, 2 for bad use.
// The browser is CHROMIUM_PATH, else /usr/bin/chromium.
"use strict";

const fs = require("fs");
const path = require("path");
const { kViewports, kSchemes, pageUrl, launchBrowser } = require("./browser");

function parseArguments(argv) {
  const options = { screenshots: null, shots: [], pages: [] };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === "--screenshots") options.screenshots = argv[++i];
    else if (arg === "--shot") {
      const value = argv[++i] || "";
      const cut = value.indexOf("=");
      if (cut < 1) throw new Error("--shot wants NAME=PAGE, got " + value);
      options.shots.push({ name: value.slice(0, cut), page: value.slice(cut + 1) });
    } else options.pages.push(arg);
  }
  if (options.shots.length && !options.screenshots) throw new Error("--shot needs --screenshots");
  return options;
}

// Collects what goes wrong while one page loads.
function watch(page, problems) {
  page.on("console", (message) => {
    if (message.type() === "error") problems.push("console error: " + message.text());
  });
  page.on("pageerror", (error) => problems.push("script error: " + error.message));
  // Dismissed at once, so the page goes on loading and every dialog is seen.
  page.on("dialog", async (dialog) => {
    problems.push("dialog " + dialog.type() + ": " + JSON.stringify(dialog.message()));
    await dialog.dismiss().catch(() => {});
  });
  page.on("requestfailed", (request) => {
    problems.push("failed resource: " + request.url() + " (" + (request.failure() || {}).errorText + ")");
  });
  page.on("request", (request) => {
    if (!request.url().startsWith("file:")) problems.push("non-local resource: " + request.url());
  });
}

// Types into the filter box, when the page has one, and checks the list.
async function checkFilter(page, problems) {
  const box = page.locator("[data-filter]");
  if ((await box.count()) === 0) return;
  if (!(await box.isVisible())) {
    problems.push("filter box stays hidden");
    return;
  }
  const visibleItems = () =>
    page.$$eval("[data-filter-item]", (items) => items.filter((item) => item.offsetParent !== null).map((item) => item.textContent));
  const all = await visibleItems();
  if (all.length === 0) return;
  const input = box.locator("input");
  const word = (await page.$eval("[data-filter-item] a", (a) => a.textContent.trim())).slice(0, 4).toLowerCase();
  await input.fill(word);
  const narrowed = await visibleItems();
  if (narrowed.length === 0 || narrowed.some((text) => !text.toLowerCase().includes(word)))
    problems.push("filter " + JSON.stringify(word) + " shows " + narrowed.length + " entries, not only matching ones");
  await input.fill("\u2603no-such-entry\u2603");
  if ((await visibleItems()).length !== 0) problems.push("filter without matches still shows entries");
  if (!(await page.locator("[data-filter-empty]").isVisible())) problems.push("filter without matches says nothing");
  await input.fill("");
  if ((await visibleItems()).length !== all.length) problems.push("clearing the filter does not show every entry");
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
  try {
    const context = await browser.newContext({ viewport: kViewports[0] });
    for (const file of options.pages) {
      const problems = [];
      const page = await context.newPage();
      watch(page, problems);
      try {
        await page.goto(pageUrl(file), { waitUntil: "load" });
        await checkFilter(page, problems);
      } catch (error) {
        problems.push("could not load: " + error.message);
      }
      await page.close();
      if (problems.length) {
        failures++;
        for (const problem of problems) console.log("ERROR " + file + ": " + problem);
      } else console.log("OK " + file);
    }
    await context.close();

    if (options.shots.length) fs.mkdirSync(options.screenshots, { recursive: true });
    for (const shot of options.shots) {
      for (const viewport of kViewports) {
        for (const colorScheme of kSchemes) {
          const shotContext = await browser.newContext({ viewport, colorScheme });
          const page = await shotContext.newPage();
          await page.goto(pageUrl(shot.page), { waitUntil: "load" });
          const file = path.join(options.screenshots, `${shot.name}-${viewport.label}-${colorScheme}.png`);
          await page.screenshot({ path: file, fullPage: true });
          console.log("SHOT " + file);
          await shotContext.close();
        }
      }
    }
  } finally {
    await browser.close();
  }
  return failures ? 1 : 0;
}

main().then(
  (code) => process.exit(code),
  (error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
