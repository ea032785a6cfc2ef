// The player's own word file in the page, in Debian's chromium: chosen and
// played, dropped, kept across a reload and offline, removed, the same words
// from either encoding, and the files that add nothing. Cases for
// run_case.js.
'use strict';
const {kTile, openGame, records, check, wordOf, typeKeys} = require('./GamePage.js');

const cp1251 = (() => {
  // Windows-1251's letters: А..я at 0xC0..0xFF, Ё and ё at 0xA8 and 0xB8.
  const table = new Map([['Ё', 0xA8], ['ё', 0xB8]]);
  for (let i = 0; i < 64; ++i) table.set(String.fromCharCode(0x410 + i), 0xC0 + i);
  return (text) => Buffer.from([...text].map((c) => c.charCodeAt(0) < 0x80 ? c.charCodeAt(0)
                                                                            : table.get(c)));
})();
const kMark = Buffer.from([0xEF, 0xBB, 0xBF]);

// Six letters that no built-in word is made of (wordOf checks it), so a deal
// of them comes from the file alone.
const kOwnWord = 'ЪЫЮЩЬЭ';

function status(page) {
  return page.textContent('#words-said');
}

// Gives the page's chooser a file, as a player picks one, and waits for the
// page to have read it.
async function choose(page, name, buffer) {
  await page.setInputFiles('#words-file', {name, mimeType: 'text/plain', buffer});
  await page.waitForFunction(() => {
    const said = document.getElementById('words-said').textContent;
    return said && !said.startsWith('Читаю');
  });
}

function wordsOfFile(page) {
  return page.evaluate(() => velmorWordsOfFile());
}

// The file the browser's storage holds for the page: its name, or null.
function keptName(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('velmor');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const database = open.result;
      if (!database.objectStoreNames.contains('words')) return resolve(null);
      const get = database.transaction('words').objectStore('words').get('file');
      get.onsuccess = () => resolve(get.result ? get.result.name : null);
      get.onerror = () => resolve(null);
    };
  }));
}

async function waitKept(page, name) {
  for (let i = 0; i < 100 && (await keptName(page)) !== name; ++i) {
    await page.waitForTimeout(50);
  }
  check((await keptName(page)) === name, `the browser's storage does not hold '${name}'`);
}

async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.velmorShown === true &&
                                   !document.getElementById('words').hidden);
}

function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

// Alt+N, the page's new game, as a keyboard sends it.
async function newGame(page) {
  const session = await page.context().newCDPSession(page);
  for (const type of ['rawKeyDown', 'keyUp']) {
    await session.send('Input.dispatchKeyEvent', {type, modifiers: 1, key: 'n', code: 'KeyN'});
  }
}

async function dealtLetters(page) {
  return (await records(page)).filter((r) => kTile.test(r.name) && r.showing && r.caption)
      .map((r) => r.caption);
}

// A file of the one word, many times over, so that most deals are of it;
// dealt (the page deals anew once a file is taken, and again by Alt+N until
// the file's word comes), and won by typing it.
async function chosenAndWon(browser, url, {sourceDir}) {
  check(wordOf(kOwnWord, sourceDir) === null, `${kOwnWord} is an anagram of a built-in word`);
  const {context, page} = await openGame(browser, url, 1);
  // A letter pressed on the old deal: the file taken deals anew.
  await typeKeys(page, (await dealtLetters(page))[0].toLowerCase());
  const pressed = async () => (await records(page))
      .filter((r) => kTile.test(r.name) && r.showing && r.caption && !r.enabled).length;
  check((await pressed()) === 1, 'typing a dealt letter pressed no tile');
  const copies = 200000;
  await choose(page, 'свои.dic', Buffer.from((kOwnWord + '\n').repeat(copies), 'utf8'));
  const said = await status(page);
  check(said === `Свои слова: «свои.dic», добавлено ${copies.toLocaleString('ru-RU')} слов.`,
        `the page says '${said}'`);
  check((await pressed()) === 0, 'the deal before the file is still on the board');
  const sorted = [...kOwnWord].sort().join('');
  let deals = 1;
  while ((await dealtLetters(page)).sort().join('') !== sorted && deals < 30) {
    await newGame(page);
    ++deals;
  }
  const letters = await dealtLetters(page);
  check(letters.sort().join('') === sorted, `no deal of ${kOwnWord} in ${deals}: ${letters}`);
  const success = async () => (await records(page)).find((r) => r.name === 'Panel6').showing;
  await typeKeys(page, kOwnWord.toLowerCase());
  check(await success(), `typing ${kOwnWord} did not win`);
  console.log(`won with ${kOwnWord} after ${deals} deals`);
  await context.close();
}

const kWords = ['ЁЖИК', 'кот', 'Щука', 'ель', 'DOG', ''];

// Kept: the next visit starts with the file, offline too.
async function keptAcrossVisits(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  await choose(page, 'мои слова.txt', Buffer.from(kWords.join('\r\n') + '\n', 'utf8'));
  check(same(await wordsOfFile(page), kWords), `the file gave ${await wordsOfFile(page)}`);
  await waitKept(page, 'мои слова.txt');
  await reload(page);
  check(same(await wordsOfFile(page), kWords), `after a reload: ${await wordsOfFile(page)}`);
  const said = await status(page);
  check(said.includes('«мои слова.txt», добавлено 6 слов.'), `after a reload the page says '${said}'`);
  check(await page.isVisible('#words-remove'), 'no button to remove the file after a reload');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             {timeout: 20000});
  await context.setOffline(true);
  await reload(page);
  check(same(await wordsOfFile(page), kWords), `offline: ${await wordsOfFile(page)}`);
  await context.close();
}

// Removed: the built-in list alone, now and at the next visit.
async function removedForGood(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  await choose(page, 'a.dic', Buffer.from('КОТ\nТОК\n', 'utf8'));
  await waitKept(page, 'a.dic');
  await page.click('#words-remove');
  await page.waitForFunction(() => document.getElementById('words-remove').hidden);
  check(same(await wordsOfFile(page), []), `after removing: ${await wordsOfFile(page)}`);
  check((await status(page)) === 'Слова игры — только встроенные.',
        `after removing the page says '${await status(page)}'`);
  check((await keptName(page)) === null, 'the storage still holds the file');
  await reload(page);
  check(same(await wordsOfFile(page), []), `removed, after a reload: ${await wordsOfFile(page)}`);
  check(await page.isHidden('#words-remove'), 'a button to remove a file after a reload');
  await context.close();
}

// Dropped onto the page, as a file manager drops one.
async function dropped(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(['ЛЕС\nЛИС\n'], 'лес.dic', {type: 'text/plain'}));
    for (const type of ['dragenter', 'dragover', 'drop']) {
      document.getElementById('board').dispatchEvent(
          new DragEvent(type, {bubbles: true, cancelable: true, dataTransfer: transfer}));
    }
  });
  await page.waitForFunction(() => document.getElementById('words-said').textContent
                                       .includes('лес.dic'));
  check(same(await wordsOfFile(page), ['ЛЕС', 'ЛИС']), `dropped: ${await wordsOfFile(page)}`);
  check(!(await page.evaluate(() => document.body.classList.contains('words-dropping'))),
        'the page still shows a drop coming');
  await context.close();
}

// The same words from a file in Windows-1251, in UTF-8 with the byte-order
// mark, and without it; a new file in place of the old leaves none of the
// old one's words.
async function encodingsAlike(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  const text = kWords.join('\n') + '\n';
  for (const [name, bytes] of [['1251.dic', cp1251(text)],
                               ['bom.dic', Buffer.concat([kMark, Buffer.from(text, 'utf8')])],
                               ['utf8.dic', Buffer.from(text, 'utf8')]]) {
    await choose(page, name, bytes);
    check(same(await wordsOfFile(page), kWords), `${name} gave ${await wordsOfFile(page)}`);
    check((await status(page)).includes(`«${name}», добавлено 6 слов.`),
          `for ${name} the page says '${await status(page)}'`);
  }
  await context.close();
}

// Files that cannot be used add nothing, and the page says why; the file in
// use stays.
async function unusableFiles(browser, url) {
  const {context, page} = await openGame(browser, url, 1);
  const cases = [
    ['empty.dic', Buffer.alloc(0), 'нет ни одной строки'],
    ['ctrl-z.dic', Buffer.from('\x1aКОТ\n', 'latin1'), 'нет ни одной строки'],
    ['picture.png', Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13]),
     'не текстовый файл'],
    ['utf16.txt', Buffer.from('\ufeffКОТ\n', 'utf16le'), 'не текстовый файл'],
    ['chinese.txt', Buffer.from('\ufeff猫\n狗\n', 'utf8'), 'нет ни одной строки'],
  ];
  for (const inUse of [null, 'kept.dic']) {
    if (inUse) await choose(page, inUse, Buffer.from('КОТ\n', 'utf8'));
    const before = await wordsOfFile(page);
    for (const [name, bytes, reason] of cases) {
      await choose(page, name, bytes);
      const said = await status(page);
      check(said.includes(name) && said.includes(reason) &&
                said.includes('Из него ничего не добавлено.') &&
                said.endsWith(inUse ? `В игре по-прежнему «${inUse}».`
                                    : 'Слова игры — только встроенные.'),
            `for ${name} the page says '${said}'`);
      check(same(await wordsOfFile(page), before), `${name} changed the words in use`);
    }
  }
  // Past what the page's memory can hold: said before a byte is read.
  await page.evaluate(() => {
    const megabyte = new Uint8Array(1 << 20).fill(65);
    velmorWords.give(new File(new Array(257).fill(megabyte), 'huge.dic'));
  });
  await page.waitForFunction(() => document.getElementById('words-said').textContent
                                       .includes('huge.dic'));
  const said = await status(page);
  check(said.includes('слишком велик (257 МБ)') && said.includes('Из него ничего не добавлено.'),
        `for a huge file the page says '${said}'`);
  check(same(await wordsOfFile(page), ['КОТ']), 'the huge file changed the words in use');
  await context.close();
}

// Storage refused (a private window): the file plays this visit, and the
// page says it will not be there after a reload.
async function storageRefused(browser, url) {
  const context = await browser.newContext({viewport: {width: 480, height: 320}});
  await context.addInitScript(() => {
    IDBFactory.prototype.open = function() {
      throw new DOMException('refused', 'SecurityError');
    };
  });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.velmorShown === true &&
                                   !document.getElementById('words').hidden);
  await choose(page, 'a.dic', Buffer.from('КОТ\n', 'utf8'));
  check(same(await wordsOfFile(page), ['КОТ']), `the file gave ${await wordsOfFile(page)}`);
  await page.waitForFunction(() => document.getElementById('words-said').textContent
                                       .includes('не дал'));
  const said = await status(page);
  check(said.includes('после перезагрузки страницы их не будет'), `the page says '${said}'`);
  // Removed, it is said gone, with nothing to say of the storage.
  await page.click('#words-remove');
  await page.waitForFunction(() => document.getElementById('words-remove').hidden);
  check((await status(page)) === 'Слова игры — только встроенные.',
        `after removing the page says '${await status(page)}'`);
  await choose(page, 'a.dic', Buffer.from('КОТ\n', 'utf8'));
  await reload(page);
  check(same(await wordsOfFile(page), []), 'a file not kept came back after a reload');
  await context.close();
}

module.exports = {
  words_chosen_and_won: chosenAndWon,
  words_kept_across_visits: keptAcrossVisits,
  words_removed_for_good: removedForGood,
  words_dropped: dropped,
  words_encodings_alike: encodingsAlike,
  words_unusable_files: unusableFiles,
  words_storage_refused: storageRefused,
};
