// The board played by the pointer in Debian's chromium, headless: a game
// won by clicks, the cut, the drag strip by mouse and by finger, the close,
// and a phone's screen. Cases for run_case.js.
'use strict';
const {kTile, openGame, records, check, wordOf} = require('./GamePage.js');

// Where a window pixel of the board is on the page, in CSS pixels: the
// middle of it, at the board's scale on the page.
async function pageAt(page, x, y) {
  return page.evaluate(({x, y, formWidth}) => {
    const r = document.getElementById('board').getBoundingClientRect();
    const scale = r.width / formWidth;
    return {x: r.left + (x + 0.5) * scale, y: r.top + (y + 0.5) * scale};
  }, {x, y, formWidth: await formWidth(page)});
}

async function formWidth(page) {
  const r = (await records(page)).find((c) => c.name === 'Image1');
  const ground = (await records(page)).find((c) => c.name === 'Shape1');
  return ground.left + ground.width - r.left;
}

// The middle of a control, on the page.
async function middleOf(page, name) {
  const r = (await records(page)).find((c) => c.name === name);
  check(r, `no control ${name}`);
  return pageAt(page, r.left + Math.floor(r.width / 2), r.top + Math.floor(r.height / 2));
}

async function boardBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('board').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
}

const word = async (page) => (await records(page)).find((r) => r.name === 's1').caption;
const solved = async (page) => (await records(page)).find((r) => r.name === 'Panel6').showing;

// The dealt tiles still to press, with their letters.
async function tilesLeft(page) {
  return (await records(page)).filter((r) => kTile.test(r.name) && r.showing && r.enabled &&
                                             r.caption);
}

// A word of the list for the deal, spelled by pressing its tiles with
// `press` (a click, a tap) at the middle of each; checks the board after
// every letter.
async function spellByPresses(page, sourceDir, press) {
  const tiles = await tilesLeft(page);
  const answer = wordOf(tiles.map((t) => t.caption), sourceDir);
  check(answer, `no word of the list is made of ${tiles.map((t) => t.caption)}`);
  for (let i = 0; i < answer.length; ++i) {
    const tile = (await tilesLeft(page)).find((t) => t.caption === answer[i]);
    check(tile, `no tile left for ${answer[i]} of ${answer}`);
    const at = await middleOf(page, tile.name);
    await press(at);
    check((await word(page)) === answer.slice(0, i + 1),
          `after pressing ${tile.name} (${answer[i]}) the word is '${await word(page)}'`);
    check((await solved(page)) === (i + 1 === answer.length),
          `the success panel after ${i + 1} of ${answer.length} letters of ${answer}`);
  }
  return answer;
}

async function wonByClicks(browser, url, {sourceDir}) {
  const {context, page} = await openGame(browser, url, 1);
  // A press released off the tile presses nothing, and Del takes one back.
  const first = (await tilesLeft(page))[0];
  const from = await middleOf(page, first.name);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 40, from.y + 40, {steps: 4});
  await page.mouse.up();
  check((await word(page)) === '', `a press let go off ${first.name} spelled '${await word(page)}'`);
  await page.mouse.click(from.x, from.y);
  check((await word(page)) === first.caption, `a click on ${first.name} spelled '${await word(page)}'`);
  const del = await middleOf(page, 'SpeedButton17');
  await page.mouse.click(del.x, del.y);
  check((await word(page)) === '', `Del left '${await word(page)}'`);
  const answer = await spellByPresses(page, sourceDir, (at) => page.mouse.click(at.x, at.y));
  console.log(`won by clicks with ${answer}`);
  await context.close();
}

// The board's pixels that are cut away (transparent) within the drag
// strip, where a press would otherwise move the board.
async function cutInStrip(page) {
  return page.evaluate(() => {
    const board = document.getElementById('board');
    const pixels = board.getContext('2d').getImageData(0, 0, 22, board.height).data;
    const cut = [];
    for (let y = 0; y < board.height; ++y) {
      for (let x = 0; x < 22; ++x) if (pixels[(y * 22 + x) * 4 + 3] === 0) cut.push({x, y});
    }
    return cut;
  });
}

const cursor = async (page) => page.evaluate(() => document.getElementById('board').style.cursor);

async function cutPressDoesNothing(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  const cut = await cutInStrip(page);
  check(cut.length > 0, 'no pixel of the drag strip is cut away');
  const before = await boardBox(page);
  const at = await pageAt(page, cut[0].x, cut[0].y);
  await page.mouse.move(at.x, at.y);
  check((await cursor(page)) === 'auto',
        `over the cut at ${cut[0].x},${cut[0].y} the pointer is '${await cursor(page)}', not the page's`);
  // As a drag of the strip would be, were it not cut.
  await page.mouse.down();
  await page.mouse.move(at.x + 60, at.y + 40, {steps: 5});
  await page.mouse.up();
  const after = await boardBox(page);
  check(after.left === before.left && after.top === before.top,
        `a drag from the cut moved the board from ${before.left},${before.top} to ` +
        `${after.left},${after.top}`);
  // The pointer's looks where the board is not cut: the arrow over the
  // strip, the game's own over the rest.
  const strip = await pageAt(page, 3, 100);
  await page.mouse.move(strip.x, strip.y);
  check((await cursor(page)) === 'default', `over the strip the pointer is '${await cursor(page)}'`);
  const tile = await middleOf(page, (await tilesLeft(page))[0].name);
  await page.mouse.move(tile.x, tile.y);
  check((await cursor(page)).startsWith('image-set('),
        `over a tile the pointer is '${await cursor(page)}', not the game's`);
  await context.close();
}

// The game's pointer is drawn for the screen's pixels: a browser's zoom (or
// another screen) to ratio 2 gives it its sharper drawing, as the board's.
async function pointerFollowsTheZoom(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  const overATile = async () => {
    const tile = await middleOf(page, (await tilesLeft(page))[0].name);
    await page.mouse.move(tile.x, tile.y);
    return cursor(page);
  };
  const before = await overATile();
  check(/\) 1x\)/.test(before), `at ratio 1 the pointer is '${before.slice(-40)}'`);
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setDeviceMetricsOverride',
                     {width: 480, height: 320, deviceScaleFactor: 2, mobile: false});
  // An emulated ratio fires no change of the page's resolution query, as a
  // zoom does: the page's answer to one is called here as it would be.
  await page.evaluate(() => Module._velmor_paint());
  check(await page.evaluate(() => document.getElementById('board').width > 321 * 1.5),
        'the board is not drawn at ratio 2');
  const after = await overATile();
  check(/\) 2x\)/.test(after), `zoomed to ratio 2 the pointer is '${after.slice(-40)}'`);
  await context.close();
}

// Drags the strip from a point of it by (dx, dy) with `drag`, and checks
// that the board went with it as far as the viewport lets it, and still
// plays.
async function dragAndPlay(page, drag, dx, dy) {
  const before = await boardBox(page);
  const view = await page.evaluate(() => ({width: document.documentElement.clientWidth,
                                           height: document.documentElement.clientHeight}));
  const within = (from, by, size, span) => Math.min(Math.max(from + by, 0), span - size) - from;
  const expected = {x: within(before.left, dx, before.width, view.width),
                    y: within(before.top, dy, before.height, view.height)};
  const from = await pageAt(page, 3, 100);
  await drag(from, dx, dy);
  const after = await boardBox(page);
  const moved = {x: after.left - before.left, y: after.top - before.top};
  check(Math.abs(moved.x - expected.x) < 0.5 && Math.abs(moved.y - expected.y) < 0.5,
        `a drag by ${dx},${dy} moved the board by ${moved.x},${moved.y}, not ${expected.x},` +
        `${expected.y}`);
  return moved;
}

async function mouseDrag(page, from, dx, dy) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, {steps: 6});
  await page.mouse.up();
}

async function dragByMouse(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  const moved = await dragAndPlay(page, (from, dx, dy) => mouseDrag(page, from, dx, dy), 70, 45);
  check(moved.x === 70 && moved.y === 45, `the board moved by ${moved.x},${moved.y}`);
  // Dragged far past the page's edge, it stops at it.
  await dragAndPlay(page, (from, dx, dy) => mouseDrag(page, from, dx, dy), -500, -400);
  const box = await boardBox(page);
  check(box.left === 0 && box.top === 0, `the board went off the page to ${box.left},${box.top}`);
  const tile = (await tilesLeft(page))[0];
  const at = await middleOf(page, tile.name);
  await page.mouse.click(at.x, at.y);
  check((await word(page)) === tile.caption,
        `a click on ${tile.name} after the drag spelled '${await word(page)}'`);
  await context.close();
}

// A finger's touches through the browser's input protocol, as a touch
// screen sends them.
async function touchDrag(page, from, dx, dy) {
  const session = await page.context().newCDPSession(page);
  const touch = (type, x, y) => session.send('Input.dispatchTouchEvent',
                                             {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
  await touch('touchStart', from.x, from.y);
  for (let step = 1; step <= 6; ++step) {
    await touch('touchMove', from.x + dx * step / 6, from.y + dy * step / 6);
  }
  await touch('touchEnd');
}

// A phone's screen: 360x640 CSS pixels, three device pixels to one, a
// finger.
async function openPhone(browser, url) {
  const context = await browser.newContext({viewport: {width: 360, height: 640},
                                            deviceScaleFactor: 3, hasTouch: true, isMobile: true});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.velmorShown === true);
  check(!errors.length, 'the page failed: ' + errors.join('; '));
  return {context, page};
}

async function dragByTouch(browser, url) {
  const {context, page} = await openPhone(browser, url);
  // The board fills the width: only down the page is there room.
  const moved = await dragAndPlay(page, (from, dx, dy) => touchDrag(page, from, dx, dy), 30, 120);
  check(moved.y === 120, `the board moved down by ${moved.y}`);
  const tile = (await tilesLeft(page))[0];
  const at = await middleOf(page, tile.name);
  await page.touchscreen.tap(at.x, at.y);
  check((await word(page)) === tile.caption,
        `a tap on ${tile.name} after the drag spelled '${await word(page)}'`);
  await context.close();
}

const ended = async (page) => page.evaluate(() => ({
  game: !document.getElementById('game').hidden,
  ended: !document.getElementById('ended').hidden,
  said: document.getElementById('ended').innerText,
}));

async function closeAndPlayAgain(browser, url) {
  // The close box, and «Выход» of the game menu.
  for (const control of ['Image2', 'SpeedButton19']) {
    const {context, page} = await openGame(browser, url, 1);
    const at = await middleOf(page, control);
    await page.mouse.click(at.x, at.y);
    const state = await ended(page);
    check(!state.game && state.ended && state.said.includes('Игра окончена.'),
          `a click on ${control} left the page ${JSON.stringify(state)}`);
    if (control === 'Image2') {
      await page.getByRole('link', {name: 'Играть снова'}).click();
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.velmorShown === true &&
                                       !document.getElementById('game').hidden);
      check((await tilesLeft(page)).length > 0, 'no tiles dealt after «Играть снова»');
      check(!(await ended(page)).ended, 'the page still says the game is over');
      const tile = (await tilesLeft(page))[0];
      const again = await middleOf(page, tile.name);
      await page.mouse.click(again.x, again.y);
      check((await word(page)) === tile.caption, 'the new game does not play');
    }
    await context.close();
  }
}

async function phone(browser, url, {sourceDir}) {
  const {context, page} = await openPhone(browser, url);
  const crisp = async (width) => {
    const box = await boardBox(page);
    const store = await page.evaluate(() => {
      const board = document.getElementById('board');
      return {width: board.width, height: board.height};
    });
    check(Math.abs(box.width - width) <= 1, `the board is ${box.width} CSS pixels wide of ${width}`);
    check(store.width === Math.round(box.width * 3) && store.height === Math.round(box.height * 3),
          `the canvas holds ${store.width}x${store.height} device pixels for ${box.width}x` +
          `${box.height} CSS pixels at ratio 3`);
  };
  await crisp(360);
  // Started from the home screen, in a window of its own.
  const display = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await (await fetch(link.href)).json()).display;
  });
  check(display === 'standalone', `the manifest asks for display '${display}'`);
  // A double tap on the board and on the page beside it zooms nothing. The
  // headless browser zooms on no double tap, whatever the page says: what
  // a phone's browser zooms by is read too, the board's touches all the
  // game's, the page's with no double-tap zoom.
  const actions = await page.evaluate(() => [document.getElementById('board'), document.body]
                                                .map((e) => getComputedStyle(e).touchAction));
  check(actions[0] === 'none' && actions[1] === 'manipulation',
        `the touch actions of the board and the page are ${actions}`);
  const tile = (await tilesLeft(page))[0];
  const at = await middleOf(page, tile.name);
  for (const point of [at, {x: 180, y: 500}]) {
    await page.touchscreen.tap(point.x, point.y);
    await page.touchscreen.tap(point.x, point.y);
    await page.waitForTimeout(400);
    const scale = await page.evaluate(() => visualViewport.scale);
    check(scale === 1, `a double tap at ${point.x},${point.y} zoomed the page to ${scale}`);
  }
  check((await word(page)) === tile.caption,
        `a double tap on ${tile.name} spelled '${await word(page)}'`);
  const del = await middleOf(page, 'SpeedButton17');
  await page.touchscreen.tap(del.x, del.y);
  const answer = await spellByPresses(page, sourceDir, (p) => page.touchscreen.tap(p.x, p.y));
  console.log(`won by taps with ${answer}`);
  // Turned to another size, the board is drawn for it.
  await page.setViewportSize({width: 412, height: 800});
  await page.waitForFunction(() => document.getElementById('board').width === 412 * 3);
  await crisp(412);
  await context.close();
}

module.exports = {
  won_by_clicks: wonByClicks,
  cut_press_does_nothing: cutPressDoesNothing,
  drag_by_mouse: dragByMouse,
  drag_by_touch: dragByTouch,
  close_and_play_again: closeAndPlayAgain,
  pointer_follows_the_zoom: pointerFollowsTheZoom,
  phone,
};
