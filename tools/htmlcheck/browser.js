// What the page checks share: the sizes and colour schemes pages are
// looked at in, the file URL of a written page, and the headless browser
// (CHROMIUM_PATH, else /usr/bin/chromium).
"use strict";

const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");

const kViewports = [
  { label: "narrow", width: 390, height: 844 },
  { label: "wide", width: 1440, height: 900 },
];
const kSchemes = ["light", "dark"];

function pageUrl(file) { return pathToFileURL(path.resolve(file)).href; }

// extraArgs go to Chromium after "--no-sandbox". The browser library is
// loaded only here, so a mode that needs no browser runs without it.
function launchBrowser(extraArgs = []) {
  const { chromium } = require("playwright-core");
  const executablePath = process.env.CHROMIUM_PATH || "/usr/bin/chromium";
  return chromium.launch({ executablePath, args: ["--no-sandbox", ...extraArgs] });
}

// Notes on `problems` the page's console errors, script errors and
// resources that failed to load.
function watchPage(page, problems) {
  page.on("console", (message) => {
    if (message.type() === "error") problems.push("console error: " + message.text());
  });
  page.on("pageerror", (error) => problems.push("script error: " + error.message));
  page.on("requestfailed", (request) => problems.push("failed resource: " + request.url()));
}

// Saves DIR/NAME-<size>-<scheme>.png in each size and colour scheme;
// prepare(context) opens the page there and brings it to what is shown.
async function saveShots(browser, dir, name, prepare) {
  fs.mkdirSync(dir, { recursive: true });
  for (const viewport of kViewports) {
    for (const colorScheme of kSchemes) {
      const context = await browser.newContext({ viewport, colorScheme });
      const page = await prepare(context);
      const shot = path.join(dir, `${name}-${viewport.label}-${colorScheme}.png`);
      await page.screenshot({ path: shot });
      console.log("SHOT " + shot);
      await context.close();
    }
  }
}

module.exports = { kViewports, kSchemes, pageUrl, launchBrowser, saveShots, watchPage };
