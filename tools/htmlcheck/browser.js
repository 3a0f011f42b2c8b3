// What the page checks share: the sizes and colour schemes pages are
// looked at in, the file URL of a written page, and the headless browser
// (CHROMIUM_PATH, else /usr/bin/chromium).
"use strict";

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

module.exports = { kViewports, kSchemes, pageUrl, launchBrowser };
