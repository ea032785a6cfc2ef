// The game's page in Debian's chromium, headless: the board against the
// Linux window, a game won by keys, and a start without a network. Cases
// for run_case.js.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {compareBoards} = require('./CompareBoards.js');
const {serve} = require('./SiteServer.js');
const {kTile, openGame, records, check, wordOf, typeKeys} = require('./GamePage.js');

// The board at `ratio` against the Linux window drawn at the same scale by
// velmor_screenshot: Qt's own drawing of the window, with its fonts and its
// sharper pictures, and its cut made transparent, which is what a Linux
// player sees (the raster canvas of the tests draws no text and samples
// pictures, so it would say less).
async function boardAgainstLinux(browser, url, {screenshotTool}, ratio) {
  check(screenshotTool && fs.existsSync(screenshotTool),
        `no velmor_screenshot at '${screenshotTool}': build the default preset first`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-board-'));
  const reference = path.join(folder, `linux-${ratio}.png`);
  execFileSync(screenshotTool, [reference, String(ratio)],
               {env: {...process.env, QT_QPA_PLATFORM: 'offscreen'}, stdio: 'ignore'});
  const {context, page} = await openGame(browser, url, ratio);
  const result = await compareBoards(page, fs.readFileSync(reference), await records(page), ratio);
  await context.close();
  console.log(JSON.stringify(result));
  check(result.width === result.linuxWidth && result.height === result.linuxHeight,
        `the board is ${result.width}x${result.height} device pixels, the Linux window ` +
        `${result.linuxWidth}x${result.linuxHeight}`);
  check(result.cutDiffer === 0, `${result.cutDiffer} pixels cut on one and kept on the other, ` +
                                `the first at ${result.firstCut}`);
  check(result.cut > 0, 'nothing is cut away');
  check(result.differ === 0, `${result.differ} pixels outside the text unlike the Linux ` +
                             `window's, the first at ${result.firstDiffer}`);
  for (const area of result.texts) {
    check(area.inked > 0, `no text drawn in ${area.name}`);
    check(area.unlike <= kFontAllowance,
          `${area.name}: ${(area.unlike * 100).toFixed(1)}% of its pixels unlike the Linux ` +
          `window's, more than two font engines make`);
  }
  fs.rmSync(folder, {recursive: true, force: true});
}

// The share of a text's pixels that two font engines drawing the same face
// at the same size leave clearly apart (edges smoothed otherwise, a glyph
// placed a pixel over).
const kFontAllowance = 0.1;

async function wonByKeys(browser, url, {sourceDir}) {
  const {context, page} = await openGame(browser, url, 1);
  const tiles = (await records(page)).filter((r) => kTile.test(r.name) && r.showing && r.caption);
  const word = wordOf(tiles.map((t) => t.caption), sourceDir);
  check(word, `no word of the list is made of the dealt letters ${tiles.map((t) => t.caption)}`);
  const success = async () => (await records(page)).find((r) => r.name === 'Panel6').showing;
  check(!(await success()), 'the success panel shows before a letter is typed');
  const letters = [...word.toLowerCase()];
  for (let i = 0; i < letters.length; ++i) {
    await typeKeys(page, letters[i]);
    check((await success()) === (i + 1 === letters.length),
          `the success panel after ${i + 1} of ${letters.length} letters of ${word}`);
  }
  const answer = (await records(page)).find((r) => r.name === 'Label6');
  check(answer.showing && answer.caption === 'ПРАВИЛЬНО!!!', 'the success panel says nothing');
  // And it is drawn: the board's pixels show its words.
  const inked = await page.evaluate(({left, top, width, height}) => {
    const board = document.getElementById('board');
    const pixels = board.getContext('2d').getImageData(left, top, width, height).data;
    let dark = 0;
    for (let i = 0; i < pixels.length; i += 4) dark += pixels[i] < 64 && pixels[i + 3] === 255;
    return dark;
  }, answer);
  check(inked > 0, 'the success panel is not drawn');
  console.log(`won with ${word}`);
  await context.close();
}

// After one visit the page starts again with no network: the service
// worker has kept the site.
async function startsOffline(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  // The worker takes the page over once it has kept the site.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             {timeout: 20000});
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.velmorShown === true);
  const tiles = (await records(page)).filter((r) => kTile.test(r.name) && r.showing);
  check(tiles.length > 0, 'no tiles dealt offline');
  const drawn = await page.evaluate(() => {
    const board = document.getElementById('board');
    const pixels = board.getContext('2d').getImageData(0, 0, board.width, board.height).data;
    let opaque = 0;
    for (let i = 3; i < pixels.length; i += 4) opaque += pixels[i] === 255;
    return opaque;
  });
  check(drawn > 0, 'the board is not drawn offline');
  await context.close();
}

// A key with modifiers (CDP's: Alt 1, Ctrl 2, Meta 4, Shift 8), as a
// keyboard sends it.
async function chord(page, modifiers, key, code) {
  const session = await page.context().newCDPSession(page);
  await session.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', modifiers, key, code});
  await session.send('Input.dispatchKeyEvent', {type: 'keyUp', modifiers, key, code});
}

// The menu's keys in a page, which keeps Ctrl+N and Ctrl+Q from a browser:
// shown beside the board; Alt+N deals (on the Russian layout too: by the
// key's place), Ctrl+N and Cmd+N do nothing to the game, Alt+Q ends it.
async function menuKeys(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  const hint = await page.textContent('#keys');
  check(hint === 'Новая игра — Alt+N, Выход — Alt+Q', `the page shows the menu's keys as '${hint}'`);
  const pressedTiles = async () =>
    (await records(page)).filter((r) => kTile.test(r.name) && r.showing && r.caption && !r.enabled)
        .length;
  const first = (await records(page)).find((r) => kTile.test(r.name) && r.showing && r.caption);
  await typeKeys(page, first.caption.toLowerCase());
  check((await pressedTiles()) === 1, 'typing a dealt letter pressed no tile');
  for (const [modifiers, name] of [[2, 'Ctrl+N'], [4, 'Cmd+N']]) {
    await chord(page, modifiers, 'n', 'KeyN');
    check((await pressedTiles()) === 1, `${name} dealt a new game in the page`);
  }
  await chord(page, 1, 'т', 'KeyN');
  check((await pressedTiles()) === 0, 'Alt+N on the Russian layout dealt no new game');
  check(await page.isHidden('#ended'), 'the game ended before Alt+Q');
  await chord(page, 1, 'q', 'KeyQ');
  check(await page.isVisible('#ended'), 'Alt+Q did not end the game');
  await context.close();
}

// A newer site (another version of its files, so another sw.js) is taken at
// the next visit after the one that found it, as a static host updates it:
// the worker that kept the old one gives way, and its files go.
async function newerSiteTaken(browser, url, {siteDir}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-site-'));
  fs.cpSync(siteDir, folder, {recursive: true});
  const site = await serve(folder);
  try {
    const {context, page} = await openGame(browser, site.url, 1);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                               {timeout: 20000});
    // The host's new version: a page that says so, and the worker that a
    // build makes for it, named for its files.
    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(
        '<main id="game">', '<main id="game" data-version="newer">'));
    const worker = path.join(folder, 'sw.js');
    const before = fs.readFileSync(worker, 'utf8');
    const after = before.replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-newer'");
    check(after !== before, 'sw.js names no version');
    fs.writeFileSync(worker, after);
    const newer = () => page.evaluate(() => document.getElementById('game').dataset.version === 'newer');
    // The visit that finds the newer worker is still served the kept site...
    await page.reload();
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.velmorShown === true);
    check(!(await newer()), 'the newer page came before its worker had taken over');
    // Once the newer worker has kept the newer site and let the old go.
    let kept = [];
    for (let tries = 0; tries < 200; ++tries) {
      kept = await page.evaluate(() => caches.keys());
      if (kept.length === 1 && kept[0].endsWith('-newer')) break;
      await page.waitForTimeout(100);
    }
    check(kept.length === 1 && kept[0].endsWith('-newer'),
          `the browser keeps ${kept.join(', ')}, not the newer site alone`);
    // ...and the next one the newer site, offline too.
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.velmorShown === true);
    check(await newer(), 'the next visit after the newer site was found is not served it');
    await context.close();
  } finally {
    await site.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

module.exports = {
  newer_site_taken: newerSiteTaken,
  menu_keys: menuKeys,
  board_at_ratio_1: (browser, url, options) => boardAgainstLinux(browser, url, options, 1),
  board_at_ratio_2: (browser, url, options) => boardAgainstLinux(browser, url, options, 2),
  won_by_keys: wonByKeys,
  starts_offline: startsOffline,
};
