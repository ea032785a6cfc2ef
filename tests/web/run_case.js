// Runs one case of a page test file in Debian's chromium, headless:
//
//   node run_case.js FILE CASE SITE_DIR SOURCE_DIR [SCREENSHOT_TOOL]
//
// FILE exports its cases by name, each an async function of the browser,
// the site's address and {sourceDir, screenshotTool, siteDir}; SITE_DIR is the built
// site, served here on 127.0.0.1 as any static server would; SCREENSHOT_TOOL
// the Linux build's velmor_screenshot, for the cases that compare with the
// Linux window. Exits 0 when the case passes.
'use strict';
const path = require('path');
const {launch} = require('./Browser.js');
const {serve} = require('./SiteServer.js');

const [file, caseName, siteDir, sourceDir, screenshotTool] = process.argv.slice(2);

(async () => {
  const cases = require(path.resolve(__dirname, file));
  const run = cases[caseName];
  if (!run) throw new Error(`no case '${caseName}' in ${file}; its cases: ${Object.keys(cases).join(', ')}`);
  const site = await serve(path.resolve(siteDir));
  const browser = await launch();
  try {
    await run(browser, site.url, {sourceDir, screenshotTool, siteDir: path.resolve(siteDir)});
  } finally {
    await browser.close();
    await site.close();
  }
})().catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
