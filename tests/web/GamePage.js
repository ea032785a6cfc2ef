// What every page test does: the game's page opened and drawn at a pixel
// ratio, its records read, a word of the list found for a deal, Russian keys
// typed as a keyboard sends them.
'use strict';
const fs = require('fs');
const path = require('path');

// The tiles' names.
const kTile = /^SpeedButton([1-9]|1[0-6])$/;

// The page, loaded and drawn, at `ratio` device pixels to a CSS pixel.
async function openGame(browser, url, ratio) {
  const context = await browser.newContext({deviceScaleFactor: ratio,
                                            viewport: {width: 480, height: 320}});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  // The board drawn, and what it needs only once it shows (the reader's
  // elements, the finder's inputs) made.
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.velmorShown === true);
  // The board is drawn in Start, before main returns.
  if (errors.length) throw new Error('the page failed: ' + errors.join('; '));
  return {context, page, errors};
}

async function records(page) {
  return page.evaluate(() => velmorRecords());
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A word of the built-in list made of exactly these letters.
function wordOf(letters, sourceDir) {
  const sorted = [...letters].sort().join('');
  const list = fs.readFileSync(path.join(sourceDir, 'resources/words.txt'), 'utf8');
  for (const line of list.split(/\r?\n/)) {
    if (line && [...line].sort().join('') === sorted) return line;
  }
  return null;
}

// Types `text` as a keyboard on the Russian layout does: keys whose
// characters are Cyrillic, through the browser's input protocol, as a real
// key press comes (Playwright's own typing sends no such keys).
async function typeKeys(page, text) {
  const session = await page.context().newCDPSession(page);
  for (const character of text) {
    await session.send('Input.dispatchKeyEvent', {type: 'keyDown', key: character, text: character});
    await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key: character});
  }
}

module.exports = {kTile, openGame, records, check, wordOf, typeKeys};
