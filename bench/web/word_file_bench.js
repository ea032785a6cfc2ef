// A 3-million-line word file (the start-up benchmark's, in Windows-1251 and
// in UTF-8) loaded in the page, in Debian's chromium, against the Linux
// program loading the same file as velmor.dic; in pairs, which goes first
// alternating, told as medians of the pairs' ratios. Goal: the page within
// 2x the desktop, from the bytes in memory to the words in the list.
//
//   node bench/web/word_file_bench.js [PAIRS]
//
// Needs the web build (build/web, with its browser packages: ctest --preset
// web installs them) and the default build's velmor_word_file_load_bench;
// VELMOR_WEB_BUILD and VELMOR_LINUX_BUILD say where else they are.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '../..');
const webBuild = process.env.VELMOR_WEB_BUILD || path.join(root, 'build/web');
const linuxBuild = process.env.VELMOR_LINUX_BUILD || path.join(root, 'build/default');
// playwright-core as the page's tests have it, before anything asks for it.
process.env.NODE_PATH = path.join(webBuild, 'tests/browser/node_modules');
require('module').Module._initPaths();
const {launch} = require('../../tests/web/Browser.js');
const {serve} = require('../../tests/web/SiteServer.js');

const kLines = 3000000;
const pairs = Number(process.argv[2] || 7);
const loader = path.join(linuxBuild, 'bench/velmor_word_file_load_bench');

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

// The Linux program's load of DIR/velmor.dic, in a process of its own: ms.
function desktopLoad(dir) {
  const [ms, lines] = execFileSync(loader, ['load', dir], {encoding: 'utf8'}).trim().split(' ');
  if (Number(lines) !== kLines) throw new Error(`the desktop added ${lines} lines`);
  return Number(ms);
}

// The page's load of the file, chosen as a player chooses it, in a fresh
// context (fresh storage and memory): the page's own timings, ms.
async function pageLoad(browser, url, file) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.velmorShown === true &&
                                   !document.getElementById('words').hidden);
  await page.setInputFiles('#words-file', file);
  await page.waitForFunction(() => {
    const said = document.getElementById('words-said').textContent;
    return said && !said.startsWith('Читаю');
  }, null, {timeout: 60000});
  const added = await page.evaluate(() => Module.ccall('velmor_words_added', 'number', [], []));
  const timings = await page.evaluate(() => ({...velmorWords.timings}));
  await context.close();
  if (added !== kLines) throw new Error(`the page added ${added} lines`);
  return timings;
}

(async () => {
  for (const [what, where] of [['web build', path.join(webBuild, 'site/velmor.wasm')],
                               ['velmor_word_file_load_bench', loader]]) {
    if (!fs.existsSync(where)) throw new Error(`no ${what} at ${where}`);
  }
  const site = await serve(path.join(webBuild, 'site'));
  const browser = await launch();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-web-words-'));
  try {
    for (const encoding of ['Windows-1251', 'UTF-8']) {
      const dir = path.join(work, encoding);
      fs.mkdirSync(dir);
      const file = path.join(dir, 'velmor.dic');
      execFileSync(loader, ['write', file, String(kLines), ...(encoding === 'UTF-8' ? ['utf8'] : [])]);
      const megabytes = fs.statSync(file).size / 1e6;
      desktopLoad(dir);  // the file into the system's cache, as for every run after
      const runs = {desktop: [], load: [], ready: [], read: [], ratio: []};
      for (let pair = 0; pair < pairs; ++pair) {
        let desktop, timings;
        if (pair % 2) {
          desktop = desktopLoad(dir);
          timings = await pageLoad(browser, site.url, file);
        } else {
          timings = await pageLoad(browser, site.url, file);
          desktop = desktopLoad(dir);
        }
        runs.desktop.push(desktop);
        runs.load.push(timings.load);
        runs.ready.push(timings.ready);
        runs.read.push(timings.read);
        runs.ratio.push(timings.load / desktop);
      }
      console.log(`${encoding}, ${kLines} lines, ${megabytes.toFixed(1)} MB, ${pairs} pairs (medians):`);
      console.log(`  desktop, LoadExtraFile of velmor.dic:           ${median(runs.desktop).toFixed(1)} ms`);
      console.log(`  page, bytes in memory to words in the list:     ${median(runs.load).toFixed(1)} ms`);
      console.log(`  page, chosen to the bytes in memory (off-thread): ${median(runs.read).toFixed(1)} ms`);
      console.log(`  page, chosen to ready:                          ${median(runs.ready).toFixed(1)} ms`);
      console.log(`  page / desktop, bytes to words: ${median(runs.ratio).toFixed(2)} (goal <= 2)`);
    }
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
    await browser.close();
    await site.close();
  }
})().catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
