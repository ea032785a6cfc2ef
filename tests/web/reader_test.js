// The page's own elements over the board in Debian's chromium: what a
// screen reader finds in the accessibility tree and presses by its default
// action, where each element lies, the finder's boxes as the page's
// inputs, and what the live region says. Cases for run_case.js.
'use strict';
const fs = require('fs');
const path = require('path');
const {kTile, openGame, records, check, wordOf} = require('./GamePage.js');

// The accessibility tree as the browser gives it to a screen reader, with
// each node's DOM element's record name (data-velmor is the record's number).
async function readerTree(page) {
  const session = await page.context().newCDPSession(page);
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  const names = (await records(page)).map((r) => r.name);
  const out = [];
  for (const node of nodes) {
    if (node.ignored || !node.backendDOMNodeId) continue;
    const {object} = await session.send('DOM.resolveNode', {backendNodeId: node.backendDOMNodeId});
    const {result} = await session.send('Runtime.callFunctionOn', {
      objectId: object.objectId, returnByValue: true,
      functionDeclaration: 'function() { return this.dataset ? this.dataset.velmor : undefined; }'});
    const index = result.value === undefined ? null : Number(result.value);
    const property = (name) => {
      const p = (node.properties || []).find((q) => q.name === name);
      return p ? p.value.value : undefined;
    };
    out.push({role: node.role && node.role.value, name: node.name ? node.name.value : '',
              disabled: property('disabled') === true, readonly: property('readonly') === true,
              focusable: property('focusable') === true,
              record: index === null ? null : (index < 0 ? 'Form1' : names[index]),
              backendNodeId: node.backendDOMNodeId});
  }
  await session.detach();
  return out;
}

// Presses a node as a screen reader's default action does: on the element
// itself, not at a point of the screen.
async function pressNode(page, node) {
  const session = await page.context().newCDPSession(page);
  const {object} = await session.send('DOM.resolveNode', {backendNodeId: node.backendNodeId});
  await session.send('Runtime.callFunctionOn',
                     {objectId: object.objectId, functionDeclaration: 'function() { this.click(); }'});
  await session.detach();
}

async function said(page) {
  return page.evaluate(() => document.getElementById('said').textContent);
}

async function success(page) {
  return (await records(page)).find((r) => r.name === 'Panel6').showing;
}

async function wonByReader(browser, url, {sourceDir}) {
  const {context, page} = await openGame(browser, url, 1);
  const tiles = (await records(page)).filter((r) => kTile.test(r.name) && r.showing && r.caption);
  const word = wordOf(tiles.map((t) => t.caption), sourceDir);
  check(word, `no word of the list is made of the dealt letters ${tiles.map((t) => t.caption)}`);
  const letters = [...word];
  for (let i = 0; i < letters.length; ++i) {
    const tree = await readerTree(page);
    const tile = tree.find((n) => n.role === 'button' && n.name === letters[i] && !n.disabled);
    check(tile, `no tile «${letters[i]}» to press in the reader's tree`);
    await pressNode(page, tile);
    check((await success(page)) === (i + 1 === letters.length),
          `after «${letters.slice(0, i + 1).join('')}» the success panel ` +
          `${i + 1 === letters.length ? 'does not show' : 'shows already'}`);
    const words = await said(page);
    check(words.includes(letters[i]), `the press of «${letters[i]}» said «${words}»`);
  }
  await context.close();
}

// Every control a desktop reader finds, as the records say it is: a
// button per speed button and clickable picture, named by its caption where
// it has one; a label's text; a group per panel; a text box per edit box;
// nothing of what is hidden or undealt; greyed ones unavailable.
async function treeAsRecords(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  // The finder's page, so that its boxes show too.
  const session = await context.newCDPSession(page);
  for (let turn = 0; turn < 8; ++turn) {
    if ((await records(page)).find((r) => r.name === 'Edit1').showing) break;
    await session.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'PageDown',
                                                  code: 'PageDown', windowsVirtualKeyCode: 34});
    await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'PageDown', code: 'PageDown',
                                                  windowsVirtualKeyCode: 34});
  }
  const all = await records(page);
  check(all.find((r) => r.name === 'Edit1').showing, 'the pager never came to the finder');
  const tree = await readerTree(page);
  const byRecord = new Map();
  for (const node of tree) {
    if (node.record && node.role !== 'StaticText' && node.role !== 'InlineTextBox') {
      byRecord.set(node.record, node);
    }
  }
  const texts = tree.filter((n) => n.role === 'StaticText').map((n) => n.name);
  const kinds = {TSpeedButton: 'button', TImage: 'button', TPanel: 'group', TEdit: 'textbox'};
  let buttons = 0;
  for (const r of all) {
    const node = byRecord.get(r.name);
    const blank = kTile.test(r.name) && !r.caption;
    if (!r.showing || blank) {
      check(!node || r.class === 'TImage', `${r.name}, hidden or undealt, is in the tree as ${node && node.role}`);
      continue;
    }
    if (r.class === 'TLabel' || r.class === 'TStaticText') {
      if (r.caption) check(texts.includes(r.caption), `${r.name}'s «${r.caption}» is not read`);
      continue;
    }
    const role = kinds[r.class];
    if (!role) continue;  // shapes, bevels: decoration
    if (r.class === 'TImage' && !node) continue;  // a picture that only decorates
    if (r.class === 'TPanel' && !r.caption && !node) continue;  // nothing to read
    check(node, `${r.name} (${r.class}) is not in the tree`);
    check(node.role === role, `${r.name} is a ${node.role}, not a ${role}`);
    if (role === 'button') check(node.name, `${r.name} has no name`);
    if (r.class === 'TSpeedButton' && r.caption) {
      check(node.name === r.caption, `${r.name} is named «${node.name}», not «${r.caption}»`);
    }
    if (role === 'button') {
      ++buttons;
      check(node.disabled === !r.enabled, `${r.name} is ${node.disabled ? '' : 'not '}unavailable`);
    }
  }
  const inTree = tree.filter((n) => n.role === 'button' && n.record).length;
  check(buttons > 0 && inTree === buttons,
        `the tree has ${inTree} buttons, the records ${buttons} shown buttons`);
  check(byRecord.get('Edit2').readonly && !byRecord.get('Edit1').readonly,
        'the answer box is not read-only, or the letters box is');
  await context.close();
}

async function nothingUnderSuccess(browser, url, {sourceDir}) {
  const {context, page} = await openGame(browser, url, 1);
  const all = await records(page);
  const tiles = all.filter((r) => kTile.test(r.name) && r.showing && r.caption);
  const word = wordOf(tiles.map((t) => t.caption), sourceDir);
  // All but the last letter by the reader, the last by a click on its element.
  for (const letter of word) {
    const tile = (await readerTree(page)).find(
        (n) => n.role === 'button' && n.name === letter && !n.disabled);
    await pressNode(page, tile);
  }
  check(await success(page), 'the game is not won');
  // They are read as the desktop reads them: there, and unavailable.
  const tree = await readerTree(page);
  const under = tree.filter((n) => n.record && (kTile.test(n.record) || n.record === 'SpeedButton17'));
  check(under.length > 0, 'the covered tiles and Del are not in the tree');
  const pressable = under.filter((n) => !n.disabled);
  check(pressable.length === 0, `under the success panel ${pressable.map((n) => n.record)} read as available`);
  check(tree.some((n) => n.record === 'Panel6'), 'the success panel is not in the tree');
  // What a finger exploring the board finds where a covered tile is drawn:
  // the success panel's element (or one of its own), as the board paints.
  const session = await page.context().newCDPSession(page);
  const shown = (await records(page)).filter((r) => kTile.test(r.name) && r.showing && r.caption);
  for (const tile of shown) {
    const centre = await page.evaluate(({left, top, width, height}) => {
      const board = document.getElementById('board').getBoundingClientRect();
      return {x: Math.round(board.x + left + width / 2), y: Math.round(board.y + top + height / 2)};
    }, tile);
    const {backendNodeId} = await session.send('DOM.getNodeForLocation',
        {x: centre.x, y: centre.y, ignorePointerEventsNone: true});
    const {object} = await session.send('DOM.resolveNode', {backendNodeId});
    const {result} = await session.send('Runtime.callFunctionOn', {objectId: object.objectId,
        returnByValue: true, functionDeclaration: 'function() { return this.dataset ? this.dataset.velmor : undefined; }'});
    const found = result.value === undefined ? '(none)' : (await records(page))[Number(result.value)].name;
    check(found === 'Panel6' || found === 'Label6',
          `a finger on ${tile.name} finds ${found}, not the success panel`);
  }
  // Their elements pressed all the same, as a page's script or a stale
  // reader could: nothing changes.
  const before = JSON.stringify(await records(page));
  await page.evaluate(() => {
    for (const element of document.querySelectorAll('#reader > [role=button]')) {
      const index = Number(element.dataset.velmor);
      const name = velmorRecords()[index].name;
      if (/^SpeedButton([1-9]|1[0-7])$/.test(name)) element.click();
    }
  });
  check(JSON.stringify(await records(page)) === before, 'a press under the success panel changed the board');
  await context.close();
}

// Each element's box over its control's rectangle as the canvas draws it.
async function placedOver(browser, url, ratio) {
  const {context, page} = await openGame(browser, url, ratio);
  const boxes = await page.evaluate(() => {
    const board = document.getElementById('board').getBoundingClientRect();
    return {board: {x: board.x, y: board.y, width: board.width},
            elements: [...document.querySelectorAll('#reader > *')].filter((e) => !e.hidden).map((e) => {
              const r = e.getBoundingClientRect();
              return {index: Number(e.dataset.velmor), x: r.x, y: r.y, width: r.width, height: r.height};
            })};
  });
  const all = await records(page);
  const form = all.find((r) => r.class === 'TForm') || {width: 321};
  const scale = boxes.board.width / (form.width || 321);
  check(boxes.elements.length > 10, `only ${boxes.elements.length} elements shown`);
  for (const e of boxes.elements) {
    const r = all[e.index];
    const want = {x: boxes.board.x + r.left * scale, y: boxes.board.y + r.top * scale,
                  width: r.width * scale, height: r.height * scale};
    for (const k of ['x', 'y', 'width', 'height']) {
      check(Math.abs(e[k] - want[k]) <= 1,
            `at ratio ${ratio} ${r.name}'s element ${k} is ${e[k]}, its control's ${want[k]}`);
    }
  }
  await context.close();
}

// To the finder's page by the keys, the letters box focused by a tap.
async function openFinder(browser, url) {
  const game = await openGame(browser, url, 1);
  const session = await game.context.newCDPSession(game.page);
  for (let turn = 0; turn < 8; ++turn) {
    if ((await records(game.page)).find((r) => r.name === 'Edit1').showing) break;
    await session.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'PageDown',
                                                  code: 'PageDown', windowsVirtualKeyCode: 34});
    await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'PageDown', code: 'PageDown',
                                                  windowsVirtualKeyCode: 34});
  }
  const input = game.page.locator('#reader input').first();
  await input.click();
  return {...game, session, input};
}

async function recordText(page, name) {
  return (await records(page)).find((r) => r.name === name).caption;
}

async function finderInput(browser, url, {sourceDir}) {
  const {context, page, session, input} = await openFinder(browser, url);
  check(await input.evaluate((e) => e === document.activeElement), 'the letters box has no focus');
  // Russian typed: the box's capitals, in the record too.
  await session.send('Input.insertText', {text: 'кол'});
  check((await input.inputValue()) === 'КОЛ', `the box shows «${await input.inputValue()}»`);
  check((await recordText(page, 'Edit1')) === 'КОЛ', 'the record does not hold «КОЛ»');
  // A character the box refuses (none of Windows-1251's) leaves it as it was.
  await session.send('Input.insertText', {text: '😀'});
  check((await input.inputValue()) === 'КОЛ', `after an emoji the box shows «${await input.inputValue()}»`);
  // An input method's composition: nothing is checked before it is done.
  await session.send('Input.imeSetComposition', {text: 'ос', selectionStart: 2, selectionEnd: 2});
  check((await recordText(page, 'Edit1')) === 'КОЛ', 'the record took a composition not yet done');
  await session.send('Input.insertText', {text: 'ос'});
  check((await input.inputValue()) === 'КОЛОС', `after the composition the box shows «${await input.inputValue()}»`);
  check((await recordText(page, 'Edit1')) === 'КОЛОС', 'the composed letters are not in the record');
  // Enter: the finder's answer, every word of the list of these letters.
  await session.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'Enter', code: 'Enter',
                                                windowsVirtualKeyCode: 13});
  await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Enter', code: 'Enter',
                                                windowsVirtualKeyCode: 13});
  const answer = await page.locator('#reader input').nth(1).inputValue();
  check(answer && answer === (await recordText(page, 'Edit2')),
        `the answer box shows «${answer}», its record «${await recordText(page, 'Edit2')}»`);
  check(answer.includes('КОЛОС'), `the answer «${answer}» lacks КОЛОС`);
  check((await input.inputValue()) === 'КОЛОС', 'Enter changed the letters box');
  const words = await said(page);
  check(words.includes('КОЛОС'), `the finder's press said «${words}»`);
  await context.close();
}

async function finderLimitAndPaste(browser, url) {
  const {context, page, session, input} = await openFinder(browser, url);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  // Past the limit: what was put in is cut to fit.
  await session.send('Input.insertText', {text: 'абвгдежзиклмнопрсту'});
  const limited = await input.inputValue();
  check(limited === 'АБВГДЕЖЗИКЛМНОПР', `past the limit the box shows «${limited}»`);
  check((await recordText(page, 'Edit1')) === limited, 'the record is not what the box shows');
  // A paste goes through the same checks: a tab and a Latin letter.
  await input.fill('');
  check((await recordText(page, 'Edit1')) === '', 'emptied, the record keeps a text');
  await page.evaluate(() => navigator.clipboard.writeText('с\tон'));
  await session.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'v', code: 'KeyV',
                                                windowsVirtualKeyCode: 86, modifiers: 2,
                                                commands: ['paste']});
  await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'v', code: 'KeyV',
                                                windowsVirtualKeyCode: 86, modifiers: 2});
  check((await input.inputValue()) === 'СОН', `the paste shows «${await input.inputValue()}»`);
  check((await recordText(page, 'Edit1')) === 'СОН', 'the paste is not in the record');
  // The answer box: nothing typed there stays.
  const answerBox = page.locator('#reader input').nth(1);
  await answerBox.click();
  await session.send('Input.insertText', {text: 'ЁЖ'});
  check((await answerBox.inputValue()) === (await recordText(page, 'Edit2')),
        'the read-only box took what was typed');
  await context.close();
}

// Tab goes through the drawn controls and the boxes in the desktop's order:
// the page's real focus is on the input while the board's is on its box,
// and a key typed then is the box's, not a tile's.
async function tabIntoFinder(browser, url) {
  const {context, page, session} = await openFinder(browser, url);
  const tab = async (shift) => {
    await session.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'Tab', code: 'Tab',
                                                  windowsVirtualKeyCode: 9, modifiers: shift ? 8 : 0});
    await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Tab', code: 'Tab',
                                                  windowsVirtualKeyCode: 9, modifiers: shift ? 8 : 0});
  };
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return e && e.dataset && e.dataset.velmor !== undefined ? velmorRecords()[Number(e.dataset.velmor)].name
                                                             : e && e.id;
  });
  check((await focused()) === 'Edit1', `a tap on the letters box left the focus on ${await focused()}`);
  // From the box on, through the finder's button to the answer box and back,
  // each the page's focus in its turn.
  const went = [];
  for (let i = 0; i < 4 && (went.length === 0 || went[went.length - 1] !== 'Edit2'); ++i) {
    await tab(false);
    went.push(await focused());
  }
  check(went[went.length - 1] === 'Edit2' && went.every((n) => n && n !== 'board'),
        `Tab from the letters box went through ${went}`);
  for (let i = 0; i < went.length; ++i) await tab(true);
  check((await focused()) === 'Edit1', `Shift+Tab as often came back to ${await focused()}`);
  const before = (await records(page)).filter((r) => kTile.test(r.name) && !r.enabled).length;
  await session.send('Input.insertText', {text: 'а'});
  check((await recordText(page, 'Edit1')) === 'А', 'a letter typed in the box is not the box\'s');
  check((await records(page)).filter((r) => kTile.test(r.name) && !r.enabled).length === before,
        'a letter typed in the box pressed a tile');
  await context.close();
}

// A press that announces on the desktop says its words in the live region;
// «Выход», which announces nothing there, says nothing here either.
async function announcements(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  check((await said(page)) === '', 'the live region speaks before any press');
  const tree = await readerTree(page);
  const tile = tree.find((n) => n.record && kTile.test(n.record) && n.role === 'button' && !n.disabled);
  await pressNode(page, tile);
  check((await said(page)).includes(tile.name), `the tile's press said «${await said(page)}»`);
  const del = (await readerTree(page)).find((n) => n.record === 'SpeedButton17');
  await pressNode(page, del);
  const afterDel = await said(page);
  check(afterDel && afterDel.includes(tile.name), `Del's press said «${afterDel}»`);
  await page.evaluate(() => { document.getElementById('said').textContent = ''; });
  const quit = (await readerTree(page)).find((n) => n.record === 'SpeedButton19');
  check(quit, '«Выход» is not in the tree');
  await pressNode(page, quit);
  check(await page.evaluate(() => !document.getElementById('ended').hidden), '«Выход» did not end the game');
  check((await said(page)) === '', `«Выход» said «${await said(page)}»`);
  await context.close();
}

module.exports = {
  won_by_reader: wonByReader,
  reader_tree: treeAsRecords,
  nothing_under_success: nothingUnderSuccess,
  reader_placed_at_ratio_1: (browser, url) => placedOver(browser, url, 1),
  reader_placed_at_ratio_2: (browser, url) => placedOver(browser, url, 2),
  finder_input: finderInput,
  finder_limit_and_paste: finderLimitAndPaste,
  reader_announcements: announcements,
  tab_into_finder: tabIntoFinder,
};
