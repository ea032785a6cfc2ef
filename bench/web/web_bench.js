// The page, measured as a player meets it, beside its floors, in one run:
//
//   node bench/web/web_bench.js SITE_DIR [PAIRS]
//
// - the whole site as a host serves it gzipped, against its goal;
// - navigation to the first painted board in a fresh browser context (a
//   first visit: nothing cached, no service worker yet), against a minimal
//   page that starts an empty WebAssembly module and paints one canvas of
//   the board's size, in alternating pairs, as the ratio of the paired
//   medians.
// Needs playwright-core (NODE_PATH, as the page's tests have it) and
// Debian's chromium; tools/web-bench.sh sets both up.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {launch} = require('../../tests/web/Browser.js');
const {serve} = require('../../tests/web/SiteServer.js');

const [siteDir, pairsArgument] = process.argv.slice(2);
const kPairs = Number(pairsArgument || 15);
const kSiteGoalBytes = 250 * 1024;
const kPaintGoal = 1.5;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// What a host sends of the site, each file gzipped at the best level, as
// a static host compresses (or keeps precompressed) what it serves.
function siteGzipped(folder) {
  let whole = 0;
  let gzipped = 0;
  for (const name of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, name));
    whole += bytes.length;
    gzipped += zlib.gzipSync(bytes, {level: 9}).length;
  }
  return {whole, gzipped};
}

// The floor: a page that does the least any WebAssembly page that draws
// must do: fetch and start a module (an empty one) and paint one canvas of
// the board's size, then mark the frame as the game's page marks its board.
function writeFloor(folder, width, height) {
  fs.writeFileSync(path.join(folder, 'empty.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(folder, 'index.html'), `<!DOCTYPE html>
<html lang="ru"><head><meta charset="utf-8"><title>floor</title></head>
<body><canvas id="c" width="${width}" height="${height}"></canvas>
<script>
WebAssembly.instantiateStreaming(fetch('empty.wasm')).then(function() {
  const context = document.getElementById('c').getContext('2d');
  context.fillStyle = '#c0c0c0';
  context.fillRect(0, 0, ${width}, ${height});
  requestAnimationFrame(function() { performance.mark('velmor-board-painted'); });
});
</script></body></html>
`);
}

// Milliseconds from navigation to the mark of the painted board, in a fresh
// context of `browser`.
async function toPaintedBoard(browser, url) {
  const context = await browser.newContext({viewport: {width: 480, height: 320}});
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(
      () => performance.getEntriesByName('velmor-board-painted').length > 0, null,
      {timeout: 30000});
  const ms = await page.evaluate(() => performance.getEntriesByName('velmor-board-painted')[0].startTime);
  await context.close();
  return ms;
}

(async () => {
  const site = siteGzipped(siteDir);
  console.log(`site: ${site.whole} bytes, ${site.gzipped} gzipped file by file ` +
              `(${(site.gzipped / 1024).toFixed(0)} KB; goal <= ${kSiteGoalBytes / 1024} KB: ` +
              `${site.gzipped <= kSiteGoalBytes ? 'met' : 'NOT met'})`);

  const floorDir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-floor-'));
  writeFloor(floorDir, 321, 204);
  const game = await serve(path.resolve(siteDir));
  const floor = await serve(floorDir);
  const browser = await launch();
  try {
    // One round of each first, unmeasured: the browser's own start-up.
    await toPaintedBoard(browser, game.url);
    await toPaintedBoard(browser, floor.url);
    const games = [];
    const floors = [];
    const ratios = [];
    for (let i = 0; i < kPairs; ++i) {
      // Alternating which goes first, so that neither always meets the
      // other's leftovers.
      let g;
      let f;
      if (i % 2) {
        f = await toPaintedBoard(browser, floor.url);
        g = await toPaintedBoard(browser, game.url);
      } else {
        g = await toPaintedBoard(browser, game.url);
        f = await toPaintedBoard(browser, floor.url);
      }
      games.push(g);
      floors.push(f);
      ratios.push(g / f);
    }
    const ratio = median(ratios);
    console.log(`navigation to the first painted board, first visit: game ${median(games).toFixed(1)} ms, ` +
                `floor ${median(floors).toFixed(1)} ms (an empty module and one canvas painted), ` +
                `median of ${kPairs} paired ratios ${ratio.toFixed(2)} (goal <= ${kPaintGoal}: ` +
                `${ratio <= kPaintGoal ? 'met' : 'NOT met'}); the middle half of the ratios ` +
                `${[...ratios].sort((a, b) => a - b)[kPairs >> 2].toFixed(2)}–` +
                `${[...ratios].sort((a, b) => a - b)[(3 * kPairs) >> 2].toFixed(2)}`);
  } finally {
    await browser.close();
    await game.close();
    await floor.close();
    fs.rmSync(floorDir, {recursive: true, force: true});
  }
})().catch((error) => {
  console.error(error.stack || error.message);
  process.exitCode = 1;
});
